// The settings screen's parts: controls tied to settings by key, and the button names of the device in hand.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/settings/button_hints.h"
#include "game/settings/setting_control.h"
#include "game/state/settings.h"
#include "platform/core/log.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/testing/engine_fixture.h"

namespace mm {
namespace {

using nlohmann::json;

class SettingsScreenTest : public testing::EngineTest {
 protected:
  void LoadControls() {
    LoadScene(json::parse(R"({"objects": [
      {"name": "Fov", "components": [{"type": "Slider"}, {"type": "SettingControl", "key": "FieldOfView", "valueText": "/FovValue"}]},
      {"name": "FovValue", "components": [{"type": "Text"}]},
      {"name": "Invert", "components": [{"type": "Toggle"}, {"type": "SettingControl", "key": "InvertY"}]},
      {"name": "Hints", "components": [{"type": "Text"}, {"type": "ButtonHints"}]}]})"));
    Frames(1);
  }
};

TEST_F(SettingsScreenTest, AControlTakesItsSettingsRangeAndValueAndAChangeSetsAndStoresIt) {
  Settings::Set(SettingId::FieldOfView, 72);
  LoadControls();
  auto* fov = Find("/Fov")->GetComponent<Slider>();
  EXPECT_EQ(fov->minValue, 50);
  EXPECT_EQ(fov->maxValue, 90);
  EXPECT_TRUE(fov->wholeNumbers);
  EXPECT_EQ(fov->Value(), 72);
  EXPECT_EQ(Find("/FovValue")->GetComponent<Text>()->text, "72\u00b0");
  fov->SetValue(85.4f);
  EXPECT_EQ(Settings::Get(SettingId::FieldOfView), 85);
  EXPECT_EQ(Prefs::GetInt("FieldOfView"), 85);
  EXPECT_EQ(Find("/FovValue")->GetComponent<Text>()->text, "85\u00b0");
  Find("/Invert")->GetComponent<Toggle>()->SetIsOn(true);
  EXPECT_TRUE(Settings::On(SettingId::InvertY));
}

TEST_F(SettingsScreenTest, AControlNamingNoSettingSaysSoOnce) {
  LogCapture log;
  LoadScene(json::parse(R"({"objects": [
      {"name": "Odd", "components": [{"type": "Slider"}, {"type": "SettingControl", "key": "Loudness"}]}]})"));
  Frames(2);
  EXPECT_TRUE(log.Contains("settings: /Odd names no setting \"Loudness\""));
  EXPECT_EQ(log.Lines().size(), 1u);
}

TEST_F(SettingsScreenTest, TheHintsNameTheButtonsOfThePadInHandAndFollowAChange) {
  LoadControls();
  const Text& hints = *Find("/Hints")->GetComponent<Text>();
  EXPECT_EQ(hints.text, ButtonHints::For(PadKind::None));
  EXPECT_NE(hints.text.find("Enter"), std::string::npos);
  std::set<std::string> seen;
  for (PadKind kind : {PadKind::None, PadKind::Xbox, PadKind::PlayStation, PadKind::Nintendo, PadKind::Other}) {
    Input::SetPad(kind);
    Frames(1);
    EXPECT_EQ(hints.text, ButtonHints::For(kind));
    seen.insert(hints.text);
  }
  EXPECT_EQ(seen.size(), 5u) << "each kind of pad has its own names";
  EXPECT_NE(ButtonHints::For(PadKind::PlayStation).find("Cross"), std::string::npos);
  EXPECT_NE(ButtonHints::For(PadKind::Xbox).find("LB / RB"), std::string::npos);
}

}  // namespace
}  // namespace mm
