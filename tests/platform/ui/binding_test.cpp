/*
 * Loads small scenes with one button whose onClick bindings name a target path, a component type
 * and an operation, then clicks it through PointerEvents. The registered operations append a line
 * to gCalls, so the order of calls and the converted arguments can be compared as text. A binding
 * that does not match its operation has to fail the scene load with a message in the log, while a
 * target destroyed after the load has to be skipped at the click. The last test copies a tree and
 * compares the target pointer of the copied binding.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/engine/enum_names.h"
#include "platform/ui/button.h"
#include "platform/ui/pointer_events.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using namespace mm::testing;

std::vector<std::string> gCalls;

enum class Difficulty { Easy, Hard };
// The table is a template argument of the codec below, so it has to stay constexpr. The size 2 is
// written by hand and must grow with the list.
constexpr EnumNames<Difficulty, 2> kDifficultyNames{{{{Difficulty::Easy, "Easy"}, {Difficulty::Hard, "Hard"}}}};
}  // namespace
// A specialisation of mm::FieldCodec cannot be declared inside the unnamed namespace, so that one
// closes before it and reopens after it. It also has to precede the first use of the codec for
// Difficulty.
template <>
struct FieldCodec<Difficulty> : NamedEnumCodec<Difficulty, kDifficultyNames> {};
namespace {

struct ScreenController : Component {
  void Play() { gCalls.push_back("Play"); }
  void Level(int n) { gCalls.push_back("Level " + std::to_string(n)); }
  // std::to_string writes six decimals, so 0.5 is recorded as "Zoom 0.500000".
  void Zoom(float f) { gCalls.push_back("Zoom " + std::to_string(f)); }
  void Mode(std::string m) { gCalls.push_back("Mode " + m); }
  void Sound(bool on) { gCalls.push_back(on ? "Sound on" : "Sound off"); }
  void Pick(Difficulty d) { gCalls.push_back(d == Difficulty::Hard ? "Pick hard" : "Pick easy"); }
};
MM_REGISTER(ScreenController) {
  type.Op("Play", &ScreenController::Play);
  type.Op("Level", &ScreenController::Level);
  type.Op("Zoom", &ScreenController::Zoom);
  type.Op("Mode", &ScreenController::Mode);
  type.Op("Sound", &ScreenController::Sound);
  type.Op("Pick", &ScreenController::Pick);
}

// A null argument leaves the key out, so Binding("Level") makes a binding that passes nothing.
json Binding(const char* operation, json argument = nullptr) {
  json b = {{"target", "/Controller"}, {"component", "ScreenController"}, {"operation", operation}};
  if (!argument.is_null()) b["argument"] = argument;
  return b;
}

json SceneWithButton(JsonList onClick) {
  return UiScene({UiObject("Controller", {{{"type", "ScreenController"}}}),
                CanvasObject("Canvas", {UiObject("Button", {RectAt(0, 0, 100, 100), {{"type", "Image"}},
                                                            {{"type", "Button"}, {"onClick", onClick}}})})});
}

class BindingTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    gCalls.clear();
  }
};

TEST_F(BindingTest, AClickCallsEachBoundOperationWithItsArgumentInOrder) {
  // Zoom first gets the JSON integer 2, which has to convert to float. It is bound twice, and both
  // calls must arrive in their places.
  LoadScene(SceneWithButton({Binding("Play"), Binding("Level", 7), Binding("Zoom", 2), Binding("Zoom", 0.5),
                             Binding("Mode", "easymode"), Binding("Sound", false), Binding("Pick", "Hard")}));
  PointerEvents::Click({50, 50});
  EXPECT_EQ(gCalls, (std::vector<std::string>{"Play", "Level 7", "Zoom 2.000000", "Zoom 0.500000",
                                              "Mode easymode", "Sound off", "Pick hard"}));
}

TEST_F(BindingTest, BadBindingsAreRefusedWithAClearMessage) {
  struct Case {
    json binding;
    const char* message;
  } cases[] = {
      {{{"target", "/Controller"}, {"component", "NoSuchType"}, {"operation", "Play"}}, "unknown component type NoSuchType"},
      {Binding("Fly"), "ScreenController has no operation Fly"},
      {Binding("Level"), "ScreenController.Level takes int, the binding gives none"},
      {Binding("Level", "seven"), "ScreenController.Level takes int, the binding gives string"},
      {Binding("Play", 1), "ScreenController.Play takes none, the binding gives int"},
      {Binding("Mode", json::array()), "an argument"},
      {Binding("Pick", "Medium"), "ScreenController.Pick: expected one of \"Easy\" \"Hard\", got \"Medium\""},
      {Binding("Pick", 1), "ScreenController.Pick takes string, the binding gives int"},
      {{{"target", "/Controller"}, {"operation", "Play"}}, "needs \"component\""},
      {{{"component", "ScreenController"}, {"operation", "Play"}}, "needs \"target\""},
      {{{"target", "/Nowhere"}, {"component", "ScreenController"}, {"operation", "Play"}}, "/Nowhere"},
      {{{"target", "/Controller"}, {"component", "ScreenController"}, {"operation", "Play"}, {"arg", 1}},
       "no key \"arg\""},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the message of an earlier case from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(engine().LoadSceneFromJson("Bad", SceneWithButton({c.binding}), "Bad.json")) << c.binding;
    EXPECT_TRUE(log.Contains(c.message)) << c.binding << " wanted: " << c.message;
    EXPECT_TRUE(log.Contains("Bad.json")) << c.binding;
  }
}

TEST_F(BindingTest, ABindingWhoseTargetIsGoneIsSkippedWithAWarning) {
  LoadScene(SceneWithButton({Binding("Play")}));
  engine().Destroy(*Find("Controller"));
  Frames(1);
  // The capture starts after the load and the frame, so the warning has to come from the click
  // itself.
  LogCapture log;
  PointerEvents::Click({50, 50});
  EXPECT_TRUE(gCalls.empty());
  EXPECT_TRUE(log.Contains("target object is gone"));
}

TEST_F(BindingTest, ACopiedButtonCallsTheCopyOfATargetInsideTheCopiedTree) {
  LoadScene(UiScene({CanvasObject(
      "Canvas", {UiObject("Dialog", {},
                          {UiObject("Controller", {{{"type", "ScreenController"}}}),
                           UiObject("Ok", {RectAt(0, 0, 100, 100), {{"type", "Image"}},
                                           {{"type", "Button"},
                                            {"onClick", {{{"target", "/Canvas/Dialog/Controller"},
                                                          {"component", "ScreenController"},
                                                          {"operation", "Play"}}}}}})})})}));
  Object* original = Find("Canvas/Dialog");
  // The absolute path in the scene still names the original Controller after the copy, so looking
  // it up again would give the wrong target. The copied binding has to point into the copied
  // Dialog instead.
  Object* copy = engine().Instantiate(*original, &Find("Canvas")->transform()).Get();
  const UiBinding& b = copy->transform().FindChild("Ok")->object().GetComponent<Button>()->onClick.at(0);
  // Both controllers have the same name, so the test compares addresses.
  EXPECT_EQ(b.target.Get(), &copy->transform().FindChild("Controller")->object());
}

}  // namespace
}  // namespace mm
