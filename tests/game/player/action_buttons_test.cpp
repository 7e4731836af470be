/*
 * Checks that ActionButtons turns named input buttons into the game events of the on-screen
 * controls. SetUp loads controls and a player, then subscribes an Ear to each event it does not
 * skip; the ears write event names to the shared gHeard in the order raised. Tap clears that
 * record, presses and releases one button and returns what was heard.
 */
#include "game/player/action_buttons.h"

#include <gtest/gtest.h>

#include "game/state/event_manager.h"
#include "platform/input/input.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

std::vector<std::string> gHeard;

struct Ear : Component {
  std::string name;
  void Hear() { gHeard.push_back(name); }
};
MM_REGISTER(Ear) {}

class ActionButtonsTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gHeard.clear();
    LoadScene({{"objects", json::array({{{"name", "Controls"}, {"components", json::array({{{"type", "_PlayerUIController"}}})}},
                                        {{"name", "Player"}, {"components", json::array({{{"type", "ActionButtons"}}})}}})}});
    Object& ears = engine().CreateObject("Ears");
    for (GameEvent* e : EventManager::All()) {
      if (e == &EventManager::PlayerHealth || e == &EventManager::AmmoCount) continue;  // every frame
      // Hear receives no argument that tells the events apart, so each event gets its own Ear
      // carrying its name.
      auto* ear = ears.AddComponent<Ear>();
      ear->name = e->name();
      e->Subscribe({*ear, &Ear::Hear});
    }
    Frames(1);
  }
  std::vector<std::string> Tap(const std::string& button) {
    gHeard.clear();
    Input::SetButton(button, true);
    // Press and release each get a frame, so neither is lost in the other.
    Frames(1);
    Input::SetButton(button, false);
    Frames(1);
    return gHeard;
  }
};

TEST_F(ActionButtonsTest, EachButtonWorksTheOnScreenControlsOperations) {
  struct Case {
    const char* button;
    std::vector<std::string> events;
  } cases[] = {
      {"Fire", {"FirePressed", "FireReleased"}},
      {"Zoom", {"ZoomPressed", "ZoomReleased"}},
      {"Run", {"RunPressed", "RunReleased"}},
      {"Jump", {"JumpPressed", "JumpUnPressed"}},
      {"GunChange", {"GunChangePressed", "GunChangeReleased"}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tap(c.button), c.events) << c.button;
}

TEST_F(ActionButtonsTest, PressesCountOnlyWhileTheControlsAreShownButReleasesAlwaysArrive) {
  Object& controls = *Find("Controls");
  controls.SetActive(false);
  // Not even FireReleased is heard: the release of a press that never counted raises nothing.
  EXPECT_TRUE(Tap("Fire").empty());
  controls.SetActive(true);
  gHeard.clear();
  Input::SetButton("Fire", true);
  // Three frames of holding must still give a single FirePressed, as the event marks the change
  // and not the state.
  Frames(3);
  controls.SetActive(false);  // paused with fire held
  // The release comes while the controls are hidden and must still be raised, or the fire begun
  // above would never be ended.
  Input::SetButton("Fire", false);
  Frames(1);
  EXPECT_EQ(gHeard, (std::vector<std::string>{"FirePressed", "FireReleased"}));
}

}  // namespace
}  // namespace mm
