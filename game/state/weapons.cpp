/*
 * Maps a weapon's category and number to its name, ownership key and place in the player's weapon
 * order.
 */
#include "game/state/weapons.h"

namespace mm {

std::string_view GunTypeName(GunType type) {
  std::string_view name = kGunTypeNames.Name(type);
  return name.empty() ? "Unknown" : name;
}

std::string WeaponOwnershipKey(GunType type, int number) {
  return std::string(GunTypeName(type)) + std::to_string(number);
}

// Each count is the last enumerator plus one, so a weapon appended to an enum must replace the one
// named here.
int WeaponCount(GunType type) {
  switch (type) {
    case GunType::Pistol: return static_cast<int>(Pistols::m1911) + 1;
    case GunType::Sniper: return static_cast<int>(SniperType::SniperBarrett) + 1;
    case GunType::Rifle: return static_cast<int>(RiflesType::Shotgun) + 1;
  }
  return 0;
}

// Sniper 2 gives 1 for the hands + 1 pistol + 2 = entry 4; Rifle 3 gives 1 + 1 + 4 + 3 = 9.
int WeaponOrderEntry(GunType type, int number) {
  if (number < 0 || number >= WeaponCount(type)) return -1;
  int entry = 1;  // after the empty hands
  for (GunType before : {GunType::Pistol, GunType::Sniper, GunType::Rifle}) {
    if (before == type) return entry + number;
    entry += WeaponCount(before);
  }
  return -1;
}

}  // namespace mm
