#include "game/state/weapons.h"

namespace mm {

std::string_view GunTypeName(GunType type) {
  switch (type) {
    case GunType::Pistol: return "Pistol";
    case GunType::Sniper: return "Sniper";
    case GunType::Rifle: return "Rifle";
  }
  return "Unknown";
}

std::string WeaponOwnershipKey(GunType type, int number) {
  return std::string(GunTypeName(type)) + std::to_string(number);
}

}  // namespace mm
