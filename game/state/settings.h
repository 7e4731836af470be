#pragma once
// The player's settings: each under a stored key of its own, kept in range, and applied the moment it
// changes (sound to the mixer, display to the window, text size to every text; the look and the
// crosshair read theirs every frame). A scene load reads them from the store again, so a value a
// script or an earlier run stored holds from the next scene on.
#include <array>
#include <optional>
#include <string_view>

#include "platform/core/math.h"

namespace mm {

enum class SettingId {
  MasterVolume,
  EffectsVolume,
  MusicVolume,
  InterfaceVolume,
  SoundOn,
  Sensitivity,
  ZoomSensitivity,
  InvertY,
  FieldOfView,
  AimAssist,
  Vsync,
  FrameCap,
  RenderScale,
  TextSize,
  ColourBlind,
  Captions,
  Language,  // 0 follows the system; 1.. the shipped languages in order
};
inline constexpr int kSettingCount = static_cast<int>(SettingId::Language) + 1;

struct SettingInfo {
  SettingId id;
  std::string_view key;
  float min, max, fallback;
  bool whole;  // stored as an int (switches are 0 or 1)
};

class Settings {
 public:
  // The choices of the frame cap, in frames a second (0: the display's rate), and of the text size.
  static constexpr std::array<int, 3> kFrameCaps = {30, 60, 0};
  static constexpr std::array<float, 3> kTextScales = {1.0f, 1.15f, 1.3f};

  static const std::array<SettingInfo, kSettingCount>& All();
  static const SettingInfo& Info(SettingId id);
  static std::optional<SettingId> Find(std::string_view key);

  static float Get(SettingId id);
  static bool On(SettingId id) { return Get(id) != 0; }
  // Kept in range (whole settings rounded), stored and applied.
  static void Set(SettingId id, float value);
  // Back to the shipped value: the key leaves the store.
  static void Reset(SettingId id);
  // Every setting from the store (missing or out-of-range values fall back), then applied.
  static void Load();

  // The crosshair's and hit marker's colours: the usual red on white, or a palette that colour-blind
  // players tell apart (orange and sky blue).
  static Color HitColor();
  static Color RestColor();
};

}  // namespace mm
