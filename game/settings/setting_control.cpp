/*
 * Carries a value both ways between a stored setting and the slider or toggle on the same object.
 * Show reads the setting into the widget and the value text; the widget's listener calls Changed,
 * which writes the setting and refreshes the text. showing_ is up while Show moves the widget, so
 * that its own update is not taken for the player's. A language change runs Show again on the
 * controls the engine finds, because the texts are built from translated words.
 */
#include "game/settings/setting_control.h"

#include <cmath>
#include <string>

#include "game/state/settings.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/type_registry.h"
#include "platform/ui/slider.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"

namespace mm {
namespace {

std::string Percent(float share) { return std::to_string(static_cast<int>(std::lround(share * 100))) + " %"; }

std::string Times(float factor) {
  // Rounding to whole tenths first lets the carry work: 0.96 becomes 10 tenths and reads "1.0x",
  // and 1.25 becomes 13 and reads "1.3x".
  const int tenths = static_cast<int>(std::lround(factor * 10));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + "x";
}

const TextKey kNormal{"settings.normal"}, kLarge{"settings.large"}, kLargest{"settings.largest"};
const TextKey kDisplayRate{"settings.display_rate"}, kFps{"settings.fps"};
const TextKey kOn{"settings.on"}, kOff{"settings.off"};
const TextKey kSystemLanguage{"settings.language_system"}, kLanguageName{"language.name"};

// A language by its own name ("Deutsch"), whatever language is shown now.
std::string LanguageName(std::string_view language) {
  // Looks in that language's own table, not the one in use; without an entry the language's code
  // stands in.
  for (const auto& [key, text] : Strings::Table(language))
    if (key == kLanguageName.key()) return text;
  return std::string(language);
}

// A value reads in the new language at once ("On" becomes "An").
[[maybe_unused]] const bool kListening = Strings::OnLanguageChanged([] {
  for (SettingControl* control : Engine::Get().FindComponents<SettingControl>()) control->Show();
});

}  // namespace

std::string SettingControl::ValueText(SettingId id, float v) {
  const TextKey* kTextSizes[] = {&kNormal, &kLarge, &kLargest};
  switch (id) {
    case SettingId::MasterVolume:
    case SettingId::EffectsVolume:
    case SettingId::MusicVolume:
    case SettingId::InterfaceVolume: return Percent(v);
    // Already in percent, unlike the volumes, which are shares: 80 here and 0.8 there both read
    // "80 %".
    case SettingId::RenderScale: return std::to_string(static_cast<int>(v)) + " %";
    case SettingId::FieldOfView: return std::to_string(static_cast<int>(v)) + "\u00b0";
    // Read relative to the default, so the default itself is "1.0x" and twice it is "2.0x".
    case SettingId::Sensitivity: return Times(v / Settings::Info(id).fallback);
    case SettingId::ZoomSensitivity: return Times(v);
    case SettingId::FrameCap: {
      // The value is an index into the caps, not a rate, and must be within the table; a cap of 0
      // means the display's own rate.
      const int cap = Settings::kFrameCaps[static_cast<size_t>(v)];
      return cap ? kFps.Format({{"fps", std::to_string(cap)}}) : kDisplayRate.Get();
    }
    case SettingId::TextSize: return kTextSizes[static_cast<size_t>(v)]->Get();
    case SettingId::Language:
      // 0 follows the system, so the listed languages start at 1, which is kLanguages[0].
      return v == 0 ? kSystemLanguage.Format({{"language", LanguageName(Strings::SystemLanguage())}})
                    : LanguageName(Strings::kLanguages[static_cast<size_t>(v) - 1]);
    // Whatever has no case above reads as on or off, so a new numeric setting needs its own case.
    default: return (v != 0 ? kOn : kOff).Get();
  }
}

void SettingControl::OnStart() {
  if (!Settings::Find(key)) Log::Error("settings: " + object().Path() + " names no setting \"" + key + "\"");
}

void SettingControl::OnEnable() {
  const auto id = Settings::Find(key);
  if (!id) return;
  // Enabling can happen many times; a second listener would handle each change twice.
  if (!listening_) {
    listening_ = true;
    if (auto* slider = object().GetComponent<Slider>()) {
      const SettingInfo& info = Settings::Info(*id);
      slider->wholeNumbers = info.whole;
      slider->SetMinValue(info.min);
      slider->SetMaxValue(info.max);
      // Added after the range is set, so a value reported while the limits move cannot overwrite
      // the setting.
      slider->AddListener([this](float v) { Changed(v); });
    }
    if (auto* toggle = object().GetComponent<Toggle>())
      toggle->AddListener([this](bool on) { Changed(on ? 1.0f : 0.0f); });
  }
  Show();
}

void SettingControl::Show() {
  const auto found = Settings::Find(key);
  if (!found) return;
  const SettingId id = *found;
  const float v = Settings::Get(id);
  showing_ = true;
  if (auto* slider = object().GetComponent<Slider>()) slider->SetValue(v);
  if (auto* toggle = object().GetComponent<Toggle>()) toggle->SetIsOn(v != 0);
  showing_ = false;
  if (Text* text = valueText.Get()) text->text = ValueText(id, v);
}

void SettingControl::Changed(float value) {
  if (showing_) return;
  // Unchecked, because the listeners are added only once key has been found; key must go on naming
  // a setting.
  const SettingId id = *Settings::Find(key);
  Settings::Set(id, value);
  // Reads the setting back, so the text shows what is stored rather than what was asked for.
  if (Text* text = valueText.Get()) text->text = ValueText(id, Settings::Get(id));
}

MM_REGISTER(SettingControl) {
  type.Field("key", &SettingControl::key);
  type.Field("valueText", &SettingControl::valueText);
}

}  // namespace mm
