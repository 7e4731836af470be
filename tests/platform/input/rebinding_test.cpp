// The player's controls as a merge patch of the shipped bindings: binding, refusing, trading, reading back.
#include "platform/input/rebinding.h"

#include <gtest/gtest.h>

#include "platform/engine/assets.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;
using Outcome = Rebinding::Outcome;

class RebindingTest : public testing::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The shipped file is read again for each test and paired with an empty patch, so whatever
    // Patch() returns later comes from the test's own changes.
    shipped = Assets::ReadJson("input/bindings.json");
    model = Rebinding(shipped, json::object());
  }
  json shipped;
  // Two empty documents stand in until SetUp has the shipped bindings and replaces the model.
  Rebinding model{json::object(), json::object()};
};

// Builds an expected list of keyboard controls. The order of the names counts, because vectors are
// compared element by element.
std::vector<Control> Keys(std::initializer_list<const char*> names) {
  std::vector<Control> out;
  for (const char* n : names) out.push_back({"keys", n});
  return out;
}

// Each case: an action bound to a control, what comes of it, and the patch it leaves.
struct BindCase {
  // Becomes the last part of the test's name, so it has to be unique in the list and made of
  // letters and digits.
  const char* name;
  const char* action;
  Control control;
  Outcome outcome;
  // The action that already has the control when the outcome is Taken, otherwise empty.
  const char* holder;
  // In a merge patch a null removes the shipped entry, so a moved binding shows as a null for the
  // old key and a value for the new one. A refused binding leaves an empty object.
  json patch;
};

class BindTest : public RebindingTest, public ::testing::WithParamInterface<BindCase> {};

TEST_P(BindTest, WritesOnlyWhatChangedAndReadsBack) {
  const BindCase& c = GetParam();
  std::string holder;
  EXPECT_EQ(model.Bind(c.action, c.control, &holder), c.outcome);
  EXPECT_EQ(holder, c.holder);
  EXPECT_EQ(model.Patch(), c.patch);
  // A second model is built from the patch alone, as after a restart. Comparing the effective
  // bindings catches a patch that looks right but doesn't reproduce what was bound.
  const Rebinding again(shipped, model.Patch());
  EXPECT_EQ(again.Effective(), model.Effective()) << "the patch on the shipped file is what was bound";
  if (c.outcome == Outcome::Bound) {
    // The new control must be the sole one left on its device. Other devices aren't touched:
    // moving Jump to the pad's rightstick writes no "keys" section, so Space still jumps.
    EXPECT_EQ(again.ControlsOf(c.action, Rebinding::DeviceOf(c.control)), std::vector<Control>{c.control});
  }
}

// The patches show how shared controls are handled. Where the old button also serves the menus,
// its entry shrinks to "Submit" instead of becoming null, and where the new key does, its entry
// grows to a list holding "Submit" and "Jump".
INSTANTIATE_TEST_SUITE_P(
    Cases, BindTest,
    ::testing::Values(
        BindCase{
            "AFreeKey", "Jump", {"keys", "J"}, Outcome::Bound, "", {{"keys", {{"Space", nullptr}, {"J", "Jump"}}}}},
        // W and Up both go: the new key alone moves forward (and the menus' focus up, which follows it).
        BindCase{"BothOfAnActionsKeysGo",
                 "Forward",
                 {"keys", "I"},
                 Outcome::Bound,
                 "",
                 {{"keys", {{"W", nullptr}, {"Up", nullptr}, {"I", "Forward"}}}}},
        BindCase{"AKeyOfAnotherActionIsRefused", "Jump", {"keys", "Q"}, Outcome::Taken, "GunChange", json::object()},
        BindCase{"AMouseButton",
                 "Use",
                 {"mouse.buttons", "Middle"},
                 Outcome::Bound,
                 "",
                 {{"keys", {{"E", nullptr}}}, {"mouse", {{"buttons", {{"Middle", "Use"}}}}}}},
        BindCase{"TheBackKeyIsKept", "Jump", {"keys", "Escape"}, Outcome::Reserved, "", json::object()},
        BindCase{"TheCaptureKeyIsKept", "Jump", {"keys", "Tab"}, Outcome::Reserved, "", json::object()},
        // The pad's A also presses the menus' focus: that stays with it.
        BindCase{"APadButtonKeepsItsMenuPart",
                 "Jump",
                 {"pad.buttons", "rightstick"},
                 Outcome::Bound,
                 "",
                 {{"pad", {{"buttons", {{"a", "Submit"}, {"rightstick", "Jump"}}}}}}},
        BindCase{
            "APadButtonOfAnotherActionIsRefused", "Fire", {"pad.buttons", "a"}, Outcome::Taken, "Jump", json::object()},
        BindCase{"APadsBackButtonIsKept", "Fire", {"pad.buttons", "b"}, Outcome::Reserved, "", json::object()},
        BindCase{"ATrigger", "Fire", {"pad.triggers", "lefttrigger"}, Outcome::Taken, "Zoom", json::object()},
        BindCase{"AMenuKeyTakesAnActionBeside",
                 "Jump",
                 {"keys", "Return"},
                 Outcome::Bound,
                 "",
                 {{"keys", {{"Space", nullptr}, {"Return", {"Submit", "Jump"}}}}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RebindingTest, ASwapTradesTheTwoActionsControlsOnThatDeviceOnly) {
  // Bind refuses this same pair as Taken by GunChange. Swap accepts it and hands Jump's Space to
  // GunChange in return.
  ASSERT_EQ(model.Swap("Jump", {"keys", "Q"}), Outcome::Bound);
  EXPECT_EQ(model.ControlsOf("Jump", ControlDevice::KeyboardMouse), Keys({"Q"}));
  EXPECT_EQ(model.ControlsOf("GunChange", ControlDevice::KeyboardMouse), Keys({"Space"}));
  EXPECT_EQ(model.ControlsOf("Jump", ControlDevice::Pad), (std::vector<Control>{{"pad.buttons", "a"}}));
  const Rebinding again(shipped, model.Patch());
  EXPECT_EQ(again.ActionOf({"keys", "Space"}), "GunChange");
  // Trading doesn't get round the reserved controls: the back key is refused here just as it is by
  // Bind.
  EXPECT_EQ(model.Swap("Jump", {"keys", "Escape"}), Outcome::Reserved);
}

TEST_F(RebindingTest, AResetLeavesNothingToWriteAndABadPatchIsIgnored) {
  // Gives the reset something to undo, since a fresh model has an empty patch anyway.
  model.Bind("Jump", {"keys", "J"});
  model.Reset();
  EXPECT_EQ(model.Patch(), json::object());
  // A patch that is an array and not an object counts as no patch at all.
  EXPECT_EQ(Rebinding(shipped, json::array({1})).Patch(), json::object());
}

TEST_F(RebindingTest, TheCaptureTakesOnePressOfItsDeviceAndTheBackKeyCancels) {
  ControlCapture::Begin(ControlDevice::Pad);
  // False means the control wasn't consumed. The capture goes on waiting, as the pad button
  // accepted next shows.
  EXPECT_FALSE(ControlCapture::Offer({"keys", "J"})) << "a key is played as usual while a pad button is awaited";
  EXPECT_TRUE(ControlCapture::Offer({"pad.buttons", "x"}));
  EXPECT_FALSE(ControlCapture::Waiting());
  EXPECT_EQ(ControlCapture::Take(), (Control{"pad.buttons", "x"}));
  // Taking the captured control empties the slot, so one press can't be bound twice.
  EXPECT_EQ(ControlCapture::Take(), std::nullopt);
  EXPECT_FALSE(ControlCapture::Offer({"pad.buttons", "y"})) << "not waiting: played as usual";
  ControlCapture::Begin(ControlDevice::KeyboardMouse);
  EXPECT_TRUE(ControlCapture::OfferBack());
  EXPECT_TRUE(ControlCapture::Cancelled());
  // Reading the cancelled state also clears it, so the second call answers false.
  EXPECT_FALSE(ControlCapture::Cancelled());
  EXPECT_EQ(ControlCapture::Take(), std::nullopt);
}

}  // namespace
}  // namespace mm
