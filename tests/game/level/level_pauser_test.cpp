/*
 * Exercises the two ways of pausing in the GamePlay scene, lost window focus and the pause button,
 * and checks that neither resumes a paused level. SetUp loads easymode level 1 and stops at the
 * objective dialogue; Play clicks its OK and requires time scale 1, so tests of a running level
 * call it first. Paused then judges the outcome.
 */
#include "game/level/level_pauser.h"

#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "game/state/constants.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/pointer_events.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// On the shipped level scene, as the player meets it.
class LevelPauserTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Prefs::SetInt(AdsManager::kGDPRPolicy, 1);
    Constants::ModeSelected = "easymode";
    Constants::level = 1;
    ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
    Frames(1);
  }
  void Play() {
    ASSERT_NE(PointerEvents::ClickAtCentre(*Find("/GameCanvas/ObjectiveDialogue/Panel/OK")), nullptr);
    Frames(1);
    ASSERT_EQ(Time::Scale(), 1.0f);
  }
  // The player turns to another window for a moment and comes back.
  void LookAway() {
    Input::SetFocus(false);
    Frames(1);
    Input::SetFocus(true);
    Frames(1);
  }
  // A stopped clock alone does not count: the pause dialogue must be found too, so a level frozen
  // for another reason is not taken for a paused one.
  static bool Paused() { return Find("/GameCanvas/PauseDialogue") != nullptr && Time::Scale() == 0; }
};

TEST_F(LevelPauserTest, LookingAwayDuringPlayPausesAndLookingAwayAgainDoesNotResume) {
  Play();
  LookAway();
  EXPECT_TRUE(Paused());
  LookAway();
  EXPECT_TRUE(Paused()) << "unlike the back key, it never resumes";
}

TEST_F(LevelPauserTest, ThePadsPauseButtonPausesAndPressedAgainDoesNotResume) {
  Play();
  for (int press = 0; press < 2; ++press) {
    Input::SetButton(LevelPauser::kPauseButton, true);
    Frames(1);
    // Letting go makes the second round a new press and not one long hold.
    Input::SetButton(LevelPauser::kPauseButton, false);
    Frames(1);
    EXPECT_TRUE(Paused()) << "press " << press + 1;
  }
}

TEST_F(LevelPauserTest, AFrozenLevelStaysAsItIs) {
  // Play is left out here, so both triggers meet a level still behind its objective dialogue.
  LookAway();
  Input::SetButton(LevelPauser::kPauseButton, true);
  Frames(1);
  EXPECT_FALSE(Paused()) << "behind the objective dialogue the level has not started";
  EXPECT_NE(Find("/GameCanvas/ObjectiveDialogue"), nullptr);
}

}  // namespace
}  // namespace mm
