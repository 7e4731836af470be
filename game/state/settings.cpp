/*
 * Holds the settings in one array of floats, indexed by SettingId, and pushes them to audio,
 * display, text and language. Set, Reset and Load change that array and then call ApplyAll, which
 * applies the whole group and not just the value that changed. Set also writes the value to Prefs,
 * and Load, run at each scene load, reads the store back. The table kInfo gives each setting its
 * key, range, fallback and storage type.
 */
#include "game/state/settings.h"

#include <cmath>

#include "platform/audio/audio.h"
#include "platform/core/process_state.h"
#include "platform/engine/engine.h"
#include "platform/engine/engine_system.h"
#include "platform/prefs/prefs.h"
#include "platform/render/display.h"
#include "platform/ui/strings.h"
#include "platform/ui/text.h"

namespace mm {
namespace {

using S = SettingId;

// The cap is kept as the index of its choice; the text size as its step; the render scale in percent.
constexpr std::array<SettingInfo, kSettingCount> kInfo = {{
    {S::MasterVolume, "MasterVolume", 0, 1, 1, false},
    {S::EffectsVolume, "EffectsVolume", 0, 1, 1, false},
    {S::MusicVolume, "MusicVolume", 0, 1, 1, false},
    {S::InterfaceVolume, "InterfaceVolume", 0, 1, 1, false},
    {S::SoundOn, "SoundOn", 0, 1, 1, true},
    {S::Sensitivity, "Senstivity", 0.00175f, 0.028f, 0.007f, false},
    {S::ZoomSensitivity, "ZoomSensitivity", 0.5f, 2, 1, false},
    {S::InvertY, "InvertY", 0, 1, 0, true},
    {S::FieldOfView, "FieldOfView", 50, 90, 60, true},
    {S::AimAssist, "AimAssist", 0, 1, 0, true},
    {S::Vsync, "Vsync", 0, 1, 1, true},
    {S::FrameCap, "FrameCap", 0, 2, 2, true},
    {S::RenderScale, "RenderScale", 50, 100, 100, true},
    {S::TextSize, "TextSize", 0, 2, 0, true},
    {S::ColourBlind, "ColourBlind", 0, 1, 0, true},
    {S::Captions, "Captions", 0, 1, 0, true},
    {S::Language, "Language", 0, static_cast<float>(Strings::kLanguages.size()), 0, true},
}};

std::array<float, kSettingCount> Fallbacks() {
  std::array<float, kSettingCount> v{};
  for (const SettingInfo& i : kInfo) v[static_cast<size_t>(i.id)] = i.fallback;
  return v;
}

std::array<float, kSettingCount> values = Fallbacks();

float Fit(const SettingInfo& info, float v) {
  if (!std::isfinite(v)) return info.fallback;
  v = Clamp(v, info.min, info.max);
  return info.whole ? std::round(v) : v;
}

float Current(S id) { return values[static_cast<size_t>(id)]; }

void ApplySound() {
  Audio::SetMasterVolume(Current(S::MasterVolume));
  Audio::SetVolume(AudioChannel::Effects, Current(S::EffectsVolume));
  Audio::SetVolume(AudioChannel::Music, Current(S::MusicVolume));
  Audio::SetVolume(AudioChannel::Interface, Current(S::InterfaceVolume));
  Audio::SetMuted(Current(S::SoundOn) == 0);
}

void ApplyDisplay() {
  // Starts from the current choice so that whatever else it holds is kept.
  DisplayChoice choice = Display::Choice();
  choice.vsync = Current(S::Vsync) != 0;
  // The value is used as an index without a check, which holds because Fit keeps it whole and from
  // 0 to 2. A longer or shorter list of caps needs the table's maximum changed with it.
  choice.frameCap = Settings::kFrameCaps[static_cast<size_t>(Current(S::FrameCap))];
  choice.renderScale = Current(S::RenderScale) / 100.0f;
  Display::Set(choice);
}

void ApplyAll() {
  ApplySound();
  ApplyDisplay();
  Text::SetSizeScale(Settings::kTextScales[static_cast<size_t>(Current(S::TextSize))]);
  const auto language = static_cast<size_t>(Current(S::Language));
  // The stored number is one above the index, as 0 is taken by the system's language: 1 picks
  // kLanguages[0], and the maximum, the list's size, picks the last.
  Strings::SetLanguage(language == 0 ? Strings::SystemLanguage() : Strings::kLanguages[language - 1]);
}

// Each scene starts from what the store holds.
class SettingsLoader final : public EngineSystem {
 public:
  void OnSceneLoaded(Scene&) override { Settings::Load(); }
};

[[maybe_unused]] const bool kAdded = [] {
  // Static because the engine is given its address and goes on using it after this lambda returns.
  static SettingsLoader loader;
  Engine::Get().AddSystem(&loader, SystemPhase::Upkeep);
  return ProcessState::OnReset([] { values = Fallbacks(); });
}();

}  // namespace

const std::array<SettingInfo, kSettingCount>& Settings::All() { return kInfo; }

// Indexes by id, so the rows of kInfo must stay in the order of the enum.
const SettingInfo& Settings::Info(SettingId id) { return kInfo[static_cast<size_t>(id)]; }

std::optional<SettingId> Settings::Find(std::string_view key) {
  for (const SettingInfo& i : kInfo)
    if (i.key == key) return i.id;
  return std::nullopt;
}

float Settings::Get(SettingId id) { return Current(id); }

void Settings::Set(SettingId id, float value) {
  const SettingInfo& info = Info(id);
  values[static_cast<size_t>(id)] = Fit(info, value);
  // Load picks int or float by the same flag, so a value is read back as the type it was stored
  // as.
  if (info.whole)
    Prefs::SetInt(info.key, static_cast<int>(Current(id)));
  else
    Prefs::SetFloat(info.key, Current(id));
  ApplyAll();
}

void Settings::Reset(SettingId id) {
  const SettingInfo& info = Info(id);
  Prefs::DeleteKey(info.key);
  values[static_cast<size_t>(id)] = info.fallback;
  ApplyAll();
}

// Fills in all the values before applying them once. A stored value that had to be fitted is
// corrected in memory only; the store keeps it as it was.
void Settings::Load() {
  for (const SettingInfo& i : kInfo) {
    const float stored = i.whole ? static_cast<float>(Prefs::GetInt(i.key, static_cast<int>(i.fallback)))
                                 : Prefs::GetFloat(i.key, i.fallback);
    values[static_cast<size_t>(i.id)] = Fit(i, stored);
  }
  ApplyAll();
}

Color Settings::HitColor() { return On(S::ColourBlind) ? Color{0.9f, 0.6f, 0.0f, 1} : Color{1, 0, 0, 1}; }

Color Settings::RestColor() { return On(S::ColourBlind) ? Color{0.34f, 0.71f, 0.91f, 1} : Color::White(); }

}  // namespace mm
