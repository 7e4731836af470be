// The settings screen's parts: controls tied to settings by key, and the button names of the device in hand.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/settings/button_hints.h"
#include "game/settings/rebind_screen.h"
#include "game/settings/setting_control.h"
#include "game/settings/settings_screen.h"
#include "game/state/settings.h"
#include "platform/core/log.h"
#include "platform/input/rebinding.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class SettingsScreenTest : public testing::EngineTest {
 protected:
  // The objects are tied together by the data: SettingControl names its setting by key and the
  // text that shows the value by path, and the slider or toggle it drives sits on the same object.
  void LoadControls() {
    LoadScene(json::parse(R"({"objects": [
      {"name": "Fov", "components": [{"type": "Slider"}, {"type": "SettingControl", "key": "FieldOfView", "valueText": "/FovValue"}]},
      {"name": "FovValue", "components": [{"type": "Text"}]},
      {"name": "Invert", "components": [{"type": "Toggle"}, {"type": "SettingControl", "key": "InvertY"}]},
      {"name": "Hints", "components": [{"type": "Text"}, {"type": "ButtonHints"}]}]})"));
    // The components do their linking once the scene runs, so one frame has to pass before a test
    // looks at them.
    Frames(1);
  }
};

TEST_F(SettingsScreenTest, AControlTakesItsSettingsRangeAndValueAndAChangeSetsAndStoresIt) {
  // The setting is given its value before the scene is loaded, which shows that the slider starts
  // from the setting and not from a value of its own.
  Settings::Set(SettingId::FieldOfView, 72);
  LoadControls();
  auto* fov = Find("/Fov")->GetComponent<Slider>();
  EXPECT_EQ(fov->minValue, 50);
  EXPECT_EQ(fov->maxValue, 90);
  EXPECT_TRUE(fov->wholeNumbers);
  EXPECT_EQ(fov->Value(), 72);
  EXPECT_EQ(Find("/FovValue")->GetComponent<Text>()->text, "72\u00b0");
  // The slider holds whole numbers, so 85.4 becomes 85. The setting, the stored preference and the
  // shown text are checked with no frame in between: they must all follow within this call.
  fov->SetValue(85.4f);
  EXPECT_EQ(Settings::Get(SettingId::FieldOfView), 85);
  EXPECT_EQ(Prefs::GetInt("FieldOfView"), 85);
  EXPECT_EQ(Find("/FovValue")->GetComponent<Text>()->text, "85\u00b0");
  Find("/Invert")->GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_TRUE(Settings::On(SettingId::InvertY));
}

TEST_F(SettingsScreenTest, AControlNamingNoSettingSaysSoOnce) {
  // The capture has to exist before the scene is loaded, or a line logged during loading would be
  // missed.
  LogCapture log;
  LoadScene(json::parse(R"({"objects": [
      {"name": "Odd", "components": [{"type": "Slider"}, {"type": "SettingControl", "key": "Loudness"}]}]})"));
  // Two frames run so that a warning repeated on each frame would show up in the line count below.
  Frames(2);
  EXPECT_TRUE(log.Contains("settings: /Odd names no setting \"Loudness\""));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsScreenTest, TheHintsNameTheButtonsOfThePadInHandAndFollowAChange) {
  LoadControls();
  // This is a reference to the text component itself, so the later checks see each change without
  // finding the object again.
  const Text& hints = *Find("/Hints")->GetComponent<Text>();
  EXPECT_EQ(hints.text, ButtonHints::For(PadKind::None));
  EXPECT_NE(hints.text.find("Enter"), std::string::npos);
  std::set<std::string> seen;
  for (PadKind kind : {PadKind::None, PadKind::Xbox, PadKind::PlayStation, PadKind::Nintendo, PadKind::Other}) {
    // The hints follow the pad on the next frame, hence the frame after each change.
    Input::SetPad(kind);
    Frames(1);
    EXPECT_EQ(hints.text, ButtonHints::For(kind));
    // A set drops duplicates, so five entries mean that no two kinds of pad gave the same line.
    seen.insert(hints.text);
  }
  EXPECT_EQ(seen.size(), 5u) << "each kind of pad has its own names";
  // Select is the lower face button, back the right one, on every pad: a Nintendo pad prints B and A there.
  const std::pair<PadKind, const char*> kLines[] = {
      {PadKind::None, "Enter  select     Esc  back     Page Up / Page Down  page"},
      {PadKind::Xbox, "A  select     B  back     LB / RB  page"},
      {PadKind::PlayStation, "Cross  select     Circle  back     L1 / R1  page"},
      {PadKind::Nintendo, "B  select     A  back     L / R  page"},
      {PadKind::Other, "Bottom button  select     Right button  back     Left shoulder / Right shoulder  page"}};
  // The loop above compares the screen with ButtonHints::For, which would still agree if both were
  // wrong; these written-out lines pin the wording itself.
  for (const auto& [kind, line] : kLines) EXPECT_EQ(ButtonHints::For(kind), line);
}

// The controls page of the shipped settings screen, fed the presses as the devices feed them: a key of
// another action is refused and named, the same key again trades the two, and Reset goes back.
TEST_F(SettingsScreenTest, TheControlsPageRefusesATakenKeyThenTradesItAndWritesThePlayersPatch) {
  LoadScene(json::parse(R"({"objects": [{"template": "SettingsScreen", "name": "SettingsScreen"}]})"));
  Frames(1);
  // Pages are counted from 0, and 4 is the page found under Pages/Controls. It is shown first, and
  // given a frame, before its labels are read.
  Find("/SettingsScreen")->GetComponent<SettingsScreen>()->ShowPage(4);
  Frames(1);
  auto* screen = Find("/SettingsScreen/Pages/Controls")->GetComponent<RebindScreen>();
  // The label is looked up on every call, so the result is what the page shows at that moment.
  auto text = [&](const std::string& path) {
    return Find("/SettingsScreen/Pages/Controls/" + path + "/Label")->GetComponent<Text>()->text;
  };
  // The message is bound by reference to the text on screen, so the comparisons below read its
  // current content.
  const std::string& message = Find("/SettingsScreen/Pages/Controls/Message")->GetComponent<Text>()->text;
  EXPECT_EQ(text("JumpKeys"), "Space");
  EXPECT_EQ(text("ForwardKeys"), "\u2191 / W") << "arrow keys as printed";
  // No pad is in hand at this point, and the pad column then uses the Xbox names, as the "LT"
  // further down shows too.
  EXPECT_EQ(text("JumpPad"), "A");
  EXPECT_EQ(text("PauseKeys"), "Esc") << "the back key pauses, though it is not rebound";
  EXPECT_EQ(text("PausePad"), "B / Menu");
  EXPECT_EQ(text("RunKeys"), "Shift") << "a key bound on both sides reads as one";
  // Rows are counted from 0, so 5 is the sixth action, Jump, and 9 further down is Zoom.
  screen->CaptureKeys(5);  // Jump
  EXPECT_EQ(text("JumpKeys"), "Press a key");
  // Offer returns true when a waiting capture takes the press. The page deals with it on the next
  // frame, so the message is checked after one.
  ASSERT_TRUE(ControlCapture::Offer({"keys", "Q"}));
  Frames(1);
  EXPECT_EQ(message, "Q already does Change weapon. Press it again to swap them.");
  EXPECT_EQ(BindingsStore::Patch(), json::object()) << "refused: nothing written";
  // CaptureKeys is not called again: after a refusal the row goes on waiting, and that is what
  // lets the second press confirm the trade.
  ASSERT_TRUE(ControlCapture::Offer({"keys", "Q"}));
  Frames(1);
  EXPECT_EQ(text("JumpKeys"), "Q");
  EXPECT_EQ(text("GunChangeKeys"), "Space / Mouse wheel") << "the wheel is shown, though not rebound";
  // The patch holds just what differs from the shipped controls. A trade therefore makes two
  // entries, the key taken and the key given in return.
  EXPECT_EQ(BindingsStore::Patch(), json::parse(R"({"keys": {"Q": "Jump", "Space": "GunChange"}})"));
  screen->CapturePad(9);  // Zoom
  // Going back ends the capture without a change: the cell shows its button again instead of the
  // prompt.
  ASSERT_TRUE(ControlCapture::OfferBack());
  Frames(1);
  EXPECT_EQ(text("ZoomPad"), "LT");
  EXPECT_EQ(message, "Nothing changed.");
  // The names follow the player's language and the pad in hand at once.
  Strings::SetLanguage("de");
  Input::SetPad(PadKind::PlayStation);
  Frames(1);
  EXPECT_EQ(text("RunKeys"), "Umschalt");
  EXPECT_EQ(text("GunChangeKeys"), "Leertaste / Mausrad");
  EXPECT_EQ(text("ZoomPad"), "L2");
  // Language and pad are put back before Reset, since the labels compared next are English and
  // later tests share this state.
  Strings::SetLanguage("en");
  Input::SetPad(PadKind::None);
  // No frame runs between Reset and the checks, so Reset itself has to rewrite the labels. An
  // empty patch means that nothing differs from the shipped controls any more.
  screen->Reset();
  EXPECT_EQ(text("JumpKeys"), "Space");
  EXPECT_EQ(BindingsStore::Patch(), json::object());
}

// A patch that cannot be written: the page says so in the player's words (the reason goes to the log) and
// shows the controls the devices still play.
TEST_F(SettingsScreenTest, AControlsChangeThatCannotBeWrittenIsUndoneAndSaidSo) {
  // The shipped bindings are fetched before Use replaces the store's functions, and the lambda
  // holds its own copy; asking the store from inside the lambda would lead back to the lambda.
  const json shipped = BindingsStore::Shipped();
  // The three functions give the shipped bindings, give the player's patch and write a new patch.
  // This writer reports failure by filling in the error and returning false, and touches no file.
  BindingsStore::Use({[shipped] { return shipped; }, [] { return json::object(); },
                      [](const json&, std::string& error) {
                        error = "cannot write /nowhere/bindings.json: Permission denied";
                        return false;
                      }});
  LoadScene(json::parse(R"({"objects": [{"template": "SettingsScreen", "name": "SettingsScreen"}]})"));
  Frames(1);
  Find("/SettingsScreen")->GetComponent<SettingsScreen>()->ShowPage(4);
  Frames(1);
  auto* screen = Find("/SettingsScreen/Pages/Controls")->GetComponent<RebindScreen>();
  // The capture starts after the page is loaded, so the one line expected below is the failure to
  // write.
  LogCapture log;
  screen->CaptureKeys(5);  // Jump
  // J is not taken by another action, so this press goes straight on to the write instead of being
  // refused first.
  ASSERT_TRUE(ControlCapture::Offer({"keys", "J"}));
  Frames(1);
  EXPECT_EQ(Find("/SettingsScreen/Pages/Controls/Message")->GetComponent<Text>()->text,
            "The controls could not be saved; they stay as they were.");
  // The label must show the key still in force, not the one that was pressed.
  EXPECT_EQ(Find("/SettingsScreen/Pages/Controls/JumpKeys/Label")->GetComponent<Text>()->text, "Space");
  // This is an assertion rather than an expectation because the next line reads the first entry.
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].text.find("Permission denied"), std::string::npos) << log.Lines()[0].text;
}

}  // namespace
}  // namespace mm
