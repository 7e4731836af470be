/*
 * Turns a weapon template's JSON into plain numbers, and those numbers into bar lengths.
 * ReadWeaponFigures loads the file, lets FindWeapon search it for the weapon's settings and reads
 * them with defaults for what is missing. Bars then measures one weapon against a list, so the
 * list must be complete before its result means anything.
 */
#include "game/frontend/weapon_figures.h"

#include <algorithm>
#include <cmath>

#include "platform/core/log.h"
#include "platform/engine/assets.h"

namespace mm {

namespace {

// Searches depth first, an object's own components before its children. The result points into the
// document passed in, which must outlive it.
const nlohmann::json* FindWeapon(const nlohmann::json& object) {
  if (auto components = object.find("components"); components != object.end() && components->is_array())
    for (const auto& c : *components)
      if (c.is_object() && c.value("type", "") == "WeaponBehavior") return &c;
  if (auto children = object.find("children"); children != object.end() && children->is_array())
    for (const auto& child : *children)
      if (const nlohmann::json* found = FindWeapon(child)) return found;
  return nullptr;
}

template <class T>
T Number(const nlohmann::json& weapon, const char* field, T fallback) {
  auto it = weapon.find(field);
  // A field of another type, such as a number written as a string, counts as missing.
  return it != weapon.end() && it->is_number() ? it->get<T>() : fallback;
}

// 1 at the best (`best` the smallest), 0 at the worst, by the ratio's logarithm.
float LogShareOfSmallest(float value, float best, float worst) {
  // Equal weapons leave no range to divide by, so each gets a full bar. With best 10 and worst 40,
  // a value of 20 gives 1 - log 2 / log 4, half a bar.
  if (!(worst > best) || value <= best) return 1;
  return 1 - std::log(value / best) / std::log(worst / best);
}

}  // namespace

std::optional<WeaponFigures> ReadWeaponFigures(const std::string& templateName) {
  const std::string file = "templates/" + templateName + ".json";
  try {
    const nlohmann::json doc = Assets::ReadJson(file);
    const nlohmann::json* weapon = FindWeapon(doc);
    if (!weapon) {
      Log::Warning("Weapon shop: " + file + " holds no WeaponBehavior; the weapon shows no figures");
      return std::nullopt;
    }
    const WeaponFigures defaults;
    WeaponFigures w;
    w.damage = Number(*weapon, "damage", defaults.damage) * static_cast<float>(Number(*weapon, "projectileCount", 1));
    w.fireRate = Number(*weapon, "fireRate", defaults.fireRate);
    // The two fallbacks multiply to 1.5 * 0.1 = 0.15 degrees, the default of aimedSpread.
    w.aimedSpread = Number(*weapon, "shotSpread", 1.5f) * Number(*weapon, "zoomSpread", 0.1f);
    w.zoomFOV = Number(*weapon, "zoomFOV", defaults.zoomFOV);
    w.magazine = Number(*weapon, "bulletsPerClip", defaults.magazine);
    w.scoped = !weapon->value("showAimingCrosshair", true);
    return w;
  } catch (const std::exception& e) {
    Log::Warning("Weapon shop: " + std::string(e.what()) + "; the weapon shows no figures");
    return std::nullopt;
  }
}

FigureBars Bars(const WeaponFigures& w, const std::vector<WeaponFigures>& all) {
  // The minimums start from the weapon itself, since a minimum started at 0 would stay there.
  float damage = 0, rate = 0, magazine = 0, tightest = w.aimedSpread, widest = w.aimedSpread, closest = w.zoomFOV,
        farthest = w.zoomFOV;
  for (const WeaponFigures& o : all) {
    damage = std::max(damage, o.damage);
    rate = std::max(rate, o.fireRate);
    magazine = std::max(magazine, static_cast<float>(o.magazine));
    tightest = std::min(tightest, o.aimedSpread);
    widest = std::max(widest, o.aimedSpread);
    farthest = std::min(farthest, o.zoomFOV);
    closest = std::max(closest, o.zoomFOV);
  }
  auto share = [](float v, float best) { return best > 0 ? std::clamp(v / best, 0.0f, 1.0f) : 0.0f; };
  return {share(w.damage, damage), share(w.fireRate, rate), LogShareOfSmallest(w.aimedSpread, tightest, widest),
          LogShareOfSmallest(w.zoomFOV, farthest, closest), share(static_cast<float>(w.magazine), magazine)};
}

}  // namespace mm
