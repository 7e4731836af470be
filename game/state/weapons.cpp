#include "game/state/weapons.h"

namespace mm {

std::string_view GunTypeName(GunType type) {
  std::string_view name = kGunTypeNames.Name(type);
  return name.empty() ? "Unknown" : name;
}

std::string WeaponOwnershipKey(GunType type, int number) {
  return std::string(GunTypeName(type)) + std::to_string(number);
}

}  // namespace mm
