/*
 * Checks that the UI controllers turn their operations into game events, and that the Escape key
 * steps back through the scenes. The first fixture subscribes a listener to every game event and
 * collects the names raised in one global list, which the tests compare whole, so a missing, extra
 * or misplaced event fails. Operations are called by name, or reached through clicks on buttons
 * built from scene data. The second fixture writes a small set of assets to a temporary folder, so
 * that scenes can be loaded by their place in a build order.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "game/state/event_manager.h"
#include "platform/core/log.h"
#include "platform/engine/assets.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/ui/pointer_events.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

// Names in the order they were raised. It is global, so it outlives each test and has to be
// cleared by hand.
std::vector<std::string> gRaised;

// Hears one event and notes its name.
struct EventEar : Component {
  std::string eventName;
  void Hear() { gRaised.push_back(eventName); }
};
MM_REGISTER(EventEar) {}

class ControllersTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gRaised.clear();
    Object& ears = engine().CreateObject("Ears");
    // A test that loads a scene after the set-up would otherwise lose its listeners with the old
    // scene and hear nothing.
    engine().KeepAcrossLoads(ears);
    for (GameEvent* e : EventManager::All()) {
      // One listener for each event, because Hear gets no argument and can tell the events apart
      // only by the name stored in its own component.
      auto* ear = ears.AddComponent<EventEar>();
      ear->eventName = e->name();
      e->Subscribe({*ear, &EventEar::Hear});
    }
  }
  Component& MakeController(const std::string& type) {
    // The controllers are made from their registered names, so these tests need no controller
    // header.
    const TypeInfo* info = TypeRegistry::Find(type);
    EXPECT_NE(info, nullptr) << type;
    return *engine().CreateObject(type).AddComponent(*info);
  }
};

TEST_F(ControllersTest, EachButtonOperationRaisesItsEvent) {
  struct Case {
    std::string controller, operation;
    Value arg;
    // The full list expected; an empty one means that the operation must stay silent.
    std::vector<std::string> raised;
  };
  // Reload is the one operation here whose argument matters: 0 raises the event, while 1 and -1
  // raise nothing.
  const std::vector<Case> cases = {
      {"MainMenuUIController", "Play", {}, {"Next"}},
      {"MainMenuUIController", "MoreApps", {}, {"MoreApps"}},
      {"MainMenuUIController", "RateUs", {}, {"RateUs"}},
      {"MainMenuUIController", "Yes", {}, {"Yes"}},
      {"MainMenuUIController", "No", {}, {"No"}},
      {"MainMenuUIController", "Exitbtn", {}, {"Exit"}},
      {"_UIController", "NextGun", {}, {"NextGun"}},
      {"_UIController", "PrevGun", {}, {"PrevGun"}},
      {"_UIController", "PistolsSelect", {}, {"PistolsSelect"}},
      {"_UIController", "SniperSelect", {}, {"SniperSelect"}},
      {"_UIController", "RiflesSelect", {}, {"RiflesSelect"}},
      {"_UIController", "NextWeaponSelection", {}, {"NextWeaponSelection"}},
      {"_UIController", "buyClick", {}, {"buyClick"}},
      {"_UIController", "Back", {}, {"Back"}},
      {"_GameUIController", "GamePaused", {}, {"GamePaused"}},
      {"_GameUIController", "GameFailed", {}, {"GameFailed"}},
      {"_GameUIController", "GameCompleted", {}, {"GameFailed"}},
      {"_GameUIController", "Resume", {}, {"Resume"}},
      {"_GameUIController", "Home", {}, {"Home"}},
      {"_GameUIController", "Restart", {}, {"Restart"}},
      {"_GameUIController", "Next", {}, {"Next"}},
      {"_GameUIController", "OK", {}, {"OK"}},
      {"_GameUIController", "RateUs", {}, {"RateUs"}},
      {"_PlayerUIController", "FirePressed", {}, {"FirePressed"}},
      {"_PlayerUIController", "FireReleased", {}, {"FireReleased"}},
      {"_PlayerUIController", "ZoomPressed", {}, {"ZoomPressed"}},
      {"_PlayerUIController", "ZoomReleased", {}, {"ZoomReleased"}},
      {"_PlayerUIController", "RunPressed", {}, {"RunPressed"}},
      {"_PlayerUIController", "RunReleased", {}, {"RunReleased"}},
      {"_PlayerUIController", "GunChangePressed", {}, {"GunChangePressed"}},
      {"_PlayerUIController", "GunChangeReleased", {}, {"GunChangeReleased"}},
      {"_PlayerUIController", "JumpPressed", {}, {"JumpPressed"}},
      {"_PlayerUIController", "JumpUnPressed", {}, {"JumpUnPressed"}},
      {"_PlayerUIController", "ZoomValueChange", {}, {"ZoomValueChange"}},
      {"_PlayerUIController", "Reload", 0, {"Reload"}},
      {"_PlayerUIController", "Reload", 1, {}},
      {"_PlayerUIController", "Reload", -1, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.controller + "." + c.operation + " " + ValueToString(c.arg));
    gRaised.clear();
    // Call reports that the operation was found and run, so it is true even for a Reload that
    // raises no event. A new controller is made for each case.
    EXPECT_TRUE(MakeController(c.controller).Call(c.operation, c.arg));
    EXPECT_EQ(gRaised, c.raised);
  }
}

TEST_F(ControllersTest, PlayerControlsRefreshHealthThenAmmoEveryFrameAlsoWhenFrozen) {
  MakeController("_PlayerUIController");
  Frames(2);
  Time::SetScale(0);
  Frames(2);
  // Two events in each of four frames, two with time running and two with it stopped. The order
  // within a frame is checked as well.
  const std::vector<std::string> fourFrames = {"PlayerHealth", "AmmoCount", "PlayerHealth", "AmmoCount",
                                               "PlayerHealth", "AmmoCount", "PlayerHealth", "AmmoCount"};
  EXPECT_EQ(gRaised, fourFrames);
}

TEST_F(ControllersTest, OtherControllersRaiseNothingOnTheirOwn) {
  for (const char* type : {"MainMenuUIController", "_UIController", "_GameUIController"}) MakeController(type);
  // Several frames, so an event raised at the start or in a later update would be caught.
  Frames(3);
  EXPECT_TRUE(gRaised.empty());
}

// Buttons in scene data reach the controllers through their registered operations.
TEST_F(ControllersTest, SceneButtonsBindToControllerOperations) {
  auto binding = [](const char* controller, const char* operation) {
    return nlohmann::json{{"target", "/Controllers"}, {"component", controller}, {"operation", operation}};
  };
  // The buttons are 100 wide and centred at -200, 0 and 200, so they do not overlap and a click at
  // one centre cannot land on another.
  auto button = [](const std::string& name, float x, const nlohmann::json& onClick) {
    return nlohmann::json{{"name", name},
                          {"components",
                           {{{"type", "RectTransform"}, {"sizeDelta", {100, 100}}, {"anchoredPosition", {x, 0}}},
                            {{"type", "Image"}},
                            {{"type", "Button"}, {"onClick", {onClick}}}}}};
  };
  nlohmann::json reload0 = binding("_PlayerUIController", "Reload");
  // Both buttons call the same operation and differ only in the argument stored with the binding.
  nlohmann::json reload1 = reload0;
  reload0["argument"] = 0;
  reload1["argument"] = 1;
  nlohmann::json buttons = {button("Completed", -200, binding("_GameUIController", "GameCompleted")),
                            button("Reload0", 0, reload0), button("Reload1", 200, reload1)};
  // Both controllers sit on one object, so a binding needs the component's name as well as the
  // target's path.
  nlohmann::json controllers = {{"name", "Controllers"},
                                {"components", {{{"type", "_GameUIController"}}, {{"type", "_PlayerUIController"}}}}};
  LoadScene({{"objects",
              {controllers, {{"name", "Canvas"}, {"components", {{{"type", "Canvas"}}}}, {"children", buttons}}}}});
  // The click returns the object it reached, which must be the button itself. Both Reload buttons
  // are clicked, but the list below holds a single Reload, since the argument 1 raises nothing.
  for (const char* name : {"Canvas/Completed", "Canvas/Reload1", "Canvas/Reload0"})
    EXPECT_EQ(PointerEvents::ClickAtCentre(*Find(name)), Find(name));
  EXPECT_EQ(gRaised, (std::vector<std::string>{"GameFailed", "Reload"}));
}

// Three screens in build order, each with the shop's controller.
class BackKeyTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("marksman_back_key_" + std::to_string(::getpid()));
    // The folders have to exist before Write is called, as a file stream does not create them.
    std::filesystem::create_directories(root_ / "scenes");
    std::filesystem::create_directories(root_ / "settings");
    Write("build.json", R"({"scenes": ["First", "Second", "Third"]})");
    Write("settings/input.json", R"({"buttons": [], "axes": []})");
    for (const char* scene : {"First", "Second", "Third"})
      Write(std::string("scenes/") + scene + ".json",
            R"({"objects": [{"name": "Shop", "components": [{"type": "_UIController"}]}]})");
    Assets::SetRoot(root_);
  }
  void TearDown() override {
    // The engine is torn down first, so the files are still there for as long as it may need them.
    EngineTest::TearDown();
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before anything reads it.
  void Write(const std::string& file, const std::string& text) { std::ofstream(root_ / file) << text; }
  std::string Scene() { return engine().ActiveScene().name(); }

  std::filesystem::path root_;
};

TEST_F(BackKeyTest, EachPressGoesOneSceneBackInTheBuildOrder) {
  ASSERT_TRUE(engine().LoadSceneNow("Third"));
  Frames(2);
  EXPECT_EQ(Scene(), "Third") << "no key, no load";
  Input::SetKey(KeyCode::Escape, true);
  // The key stays down while Second loads with a controller of its own. That new controller must
  // not take the held key for a fresh press, or the test would end up in First.
  Frames(3);
  EXPECT_EQ(Scene(), "Second") << "held down counts once";
  Input::SetKey(KeyCode::Escape, false);
  // One frame with the key up, so that the next press is seen as a new one.
  Frames(1);
  Input::SetKey(KeyCode::Escape, true);
  Frames(1);
  EXPECT_EQ(Scene(), "First");
}

TEST_F(BackKeyTest, WithNoSceneBeforeItStaysWithALogLine) {
  struct Case {
    const char* start;
    std::string expectedLine;
  };
  // The index asked for is the current one less one. First is at 0, which gives -1; Loose is not
  // in the build list and counts as -1, which gives -2.
  const std::vector<Case> cases = {{"First", "no scene at build index -1"}, {"Loose", "no scene at build index -2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.start);
    if (std::string(c.start) == "Loose")
      LoadScene({{"objects", {{{"name", "Shop"}, {"components", {{{"type", "_UIController"}}}}}}}}, "Loose");
    else
      ASSERT_TRUE(engine().LoadSceneNow(c.start));
    // Capturing starts after the scene is loaded, so the line has to come from the key press and
    // not from the loading.
    LogCapture log;
    Input::SetKey(KeyCode::Escape, true);
    Frames(1);
    // Released and stepped before the next case, whose press would otherwise look like the same
    // hold.
    Input::SetKey(KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(Scene(), c.start);
    EXPECT_TRUE(log.Contains(c.expectedLine));
  }
}

}  // namespace
}  // namespace mm
