#pragma once
// Weapon identity: a category and a number within it, counted from 0.
#include <string>
#include <string_view>

#include "platform/engine/enum_names.h"

namespace mm {

enum class GunType { Pistol = 0, Sniper = 1, Rifle = 2 };
enum class SniperType { Sniper = 0, Sniper2 = 1, AccuracyL96 = 2, SniperBarrett = 3 };
enum class RiflesType { AK47 = 0, M4 = 1, MP5 = 2, Shotgun = 3 };
enum class Pistols { m1911 = 0 };

// Scene data and the scripts' game state name a category by its word, "Sniper".
inline constexpr EnumNames<GunType, 3> kGunTypeNames{
    {{{GunType::Pistol, "Pistol"}, {GunType::Sniper, "Sniper"}, {GunType::Rifle, "Rifle"}}}};
template <>
struct FieldCodec<GunType> : NamedEnumCodec<GunType, kGunTypeNames> {};

std::string_view GunTypeName(GunType type);
// The stored key that says whether a weapon is owned: the category's name and the number, "Sniper0".
std::string WeaponOwnershipKey(GunType type, int number);
// How many weapons the category holds.
int WeaponCount(GunType type);
// The player's weapon order holds the empty hands first, then every weapon of every category: the
// pistols, the snipers, the rifles, each category by number. The entry of a weapon in that order, or -1
// when the category has no weapon of that number.
int WeaponOrderEntry(GunType type, int number);

}  // namespace mm
