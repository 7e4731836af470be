#include <gtest/gtest.h>

#include "game/kit/smooth_mouse_look.h"
#include "game/level/game_ui_manager.h"
#include "game/level/level_objective.h"
#include "game/state/constants.h"
#include "platform/engine/time.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

class GamePlaySceneTest : public testing::EngineTest {
 protected:
  // Any object at a path, active or not.
  Object& At(const std::string& path) {
    auto found = engine().FindByPath(path);
    EXPECT_EQ(found.size(), 1u) << path;
    return *found.at(0);
  }
};

// Where a shot from the player's start at the centre of the target's collider lands first.
Object* FirstHitFrom(Vec3 eyes, const Object& target) {
  const Collider* collider = target.GetComponent<Collider>();
  if (!collider) return nullptr;
  const Vec3 centre = collider->transform().LocalToWorld().MultiplyPoint(collider->center);
  const Vec3 along = (centre - eyes).Normalized();
  RaycastHit hit;
  // From a step ahead of the eyes, past the player's own body.
  if (!Physics::Raycast(eyes + along * 0.5f, along, hit)) return nullptr;
  return hit.object();
}

// The shipped level scene: every level of every mode sets up from its own group, with its own targets,
// each of which the player can see from the start, and shows its own objective.
TEST_F(GamePlaySceneTest, EachLevelOfEachModeSetsUpFromItsGroup) {
  const std::vector<std::pair<std::string, std::string>> modes = {
      {"easymode", "EasyMode"}, {"bulletmode", "BulletMode"}, {"timemode", "TimeMode"}};
  for (const auto& [mode, folder] : modes) {
    for (int level = 1; level <= GameUIManager::kLastLevel; ++level) {
      SCOPED_TRACE(mode + " level " + std::to_string(level));
      Constants::ModeSelected = mode;
      Constants::level = level;
      ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
      Frames(1);
      const std::string group = "/Levels/" + folder + "/Level" + std::to_string(level);
      Object* chosen = Find(group);
      ASSERT_NE(chosen, nullptr);
      EXPECT_EQ(static_cast<int>(FindAllWithTag("Bottle").size()), Constants::totalEnemies);
      EXPECT_GT(Constants::totalEnemies, 0);
      // The player stands on the ground under its start marker, its eyes at eye height.
      Vec3 start = Find(group + "/PlayerPosition")->transform().position();
      Vec3 eyes = Find("FPS Player")->transform().position();
      EXPECT_EQ(eyes.x, start.x);
      EXPECT_EQ(eyes.z, start.z);
      EXPECT_NEAR(eyes.y, 1.65f, 1e-4f);
      std::vector<Object*> targets = FindAllWithTag("Bottle");
      for (Object* plate : FindAllWithTag("Metal")) targets.push_back(plate);
      for (Object* target : targets) {
        EXPECT_TRUE(target->transform().IsChildOf(chosen->transform())) << target->Path();
        Object* hit = FirstHitFrom(start, *target);
        EXPECT_EQ(hit, target) << target->Path() << " is hidden behind " << (hit ? hit->Path() : "nothing");
      }
      const std::string& objective = Find("/GameCanvas/ObjectiveDialogue/Panel/Objective")->GetComponent<Text>()->text;
      EXPECT_EQ(objective, chosen->GetComponent<LevelObjective>()->objective);
      EXPECT_EQ(objective.find('#'), std::string::npos);
    }
  }
}

TEST_F(GamePlaySceneTest, TheTimerShowsTheTimeThatTheSetupGranted) {
  Constants::ModeSelected = "timemode";
  Constants::level = 3;
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  Time::SetScale(0);
  Frames(1);
  ASSERT_EQ(Constants::totalEnemies, 5);
  EXPECT_EQ(Find("/GameCanvas/ObjectiveDialogue/Panel/TimeTile/Value")->GetComponent<Text>()->text, "0:15 min.");
  EXPECT_EQ(Find("/GameCanvas/TopBar/Clock")->GetComponent<Text>()->text, "0 : 15");
}

TEST_F(GamePlaySceneTest, TheObjectsOthersFindByNameAndTag) {
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  ASSERT_NE(Find("FPS Player"), nullptr);
  EXPECT_EQ(FindWithTag("Player"), Find("FPS Player"));
  EXPECT_NE(Find("Main Camera"), nullptr);
}

// The settings dialogue's slider and the player's look are one setting, kept in the store.
TEST_F(GamePlaySceneTest, TheSettingsSliderAndTheLookShareTheStoredSensitivity) {
  Constants::ModeSelected = "easymode";
  Constants::level = 1;
  ASSERT_TRUE(engine().LoadSceneNow("GamePlay"));
  Frames(1);
  Slider& slider = *At("/GameCanvas/SettingsDialogue/SensitivitySlider").GetComponent<Slider>();
  SmoothMouseLook& look = *At("/FPS Main/FPS Camera").GetComponent<SmoothMouseLook>();
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Senstivity), 0.007f);
  EXPECT_FLOAT_EQ(slider.Value(), 0.007f);
  EXPECT_FLOAT_EQ(look.sensitivity, 0.007f);
  slider.SetValue(0.02f);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(Constants::Senstivity), 0.02f);
  EXPECT_FLOAT_EQ(look.sensitivity, 0.02f);
  EXPECT_NEAR(slider.minValue * 4, 0.007f, 1e-6f);
  EXPECT_NEAR(slider.maxValue / 4, 0.007f, 1e-6f);
}

}  // namespace
}  // namespace mm
