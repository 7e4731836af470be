#include "game/state/weapons.h"

#include "platform/engine/enum_names.h"

namespace mm {

namespace {
constexpr EnumNames<GunType, 3> kGunTypeNames{
    {{{GunType::Pistol, "Pistol"}, {GunType::Sniper, "Sniper"}, {GunType::Rifle, "Rifle"}}}};
}  // namespace

std::string_view GunTypeName(GunType type) {
  std::string_view name = kGunTypeNames.Name(type);
  return name.empty() ? "Unknown" : name;
}

std::string WeaponOwnershipKey(GunType type, int number) {
  return std::string(GunTypeName(type)) + std::to_string(number);
}

void FieldCodec<GunType>::Read(GunType& out, const nlohmann::json& j, LoadContext&) { kGunTypeNames.Read(out, j); }

}  // namespace mm
