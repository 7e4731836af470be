#pragma once
// Weapon identity: a category and a number within it, counted from 0.
#include <string>
#include <string_view>

#include "platform/engine/field_codec.h"

namespace mm {

enum class GunType { Pistol = 0, Sniper = 1, Rifle = 2 };
enum class SniperType { Sniper = 0, Sniper2 = 1, AccuracyL96 = 2, SniperBarrett = 3 };
enum class RiflesType { AK47 = 0, M4 = 1, MP5 = 2, Shotgun = 3 };
enum class Pistols { m1911 = 0 };

std::string_view GunTypeName(GunType type);
// The stored key that says whether a weapon is owned: the category's name and the number, "Sniper0".
std::string WeaponOwnershipKey(GunType type, int number);

// Scene data and the automation's game state name a category by its word, "Sniper".
template <>
struct FieldCodec<GunType> {
  static void Read(GunType& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(GunType t) { return GunTypeName(t); }
  static void Copy(GunType& d, const GunType& s, const CopyContext&) { d = s; }
};

}  // namespace mm
