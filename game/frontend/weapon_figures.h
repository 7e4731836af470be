#pragma once
// The shop's figures of a weapon, read from the weapon's own settings (its template's WeaponBehavior),
// so the bars change when the weapon is tuned. Each bar is a share of the best in the shop.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace mm {

struct WeaponFigures {
  float damage = 25;          // per shot: per pellet times pellets
  float fireRate = 4;         // shots a second
  float aimedSpread = 0.15f;  // degrees, through the sights
  float zoomFOV = 45;         // degrees; smaller sees further
  int magazine = 30;
  bool scoped = false;
};

// Damage, rate of fire, accuracy, zoom, magazine: the order of the shop's bars.
inline constexpr size_t kFigureBars = 5;
using FigureBars = std::array<float, kFigureBars>;

// From "templates/<name>.json"; nothing (and one log line) when it cannot be read or has no weapon.
std::optional<WeaponFigures> ReadWeaponFigures(const std::string& templateName);

// Each bar from 0 to 1 against the best of `all` (which holds `w`); accuracy and zoom on a log scale, as
// spreads and fields of view lie factors apart.
FigureBars Bars(const WeaponFigures& w, const std::vector<WeaponFigures>& all);

}  // namespace mm
