#pragma once
// Scene data names enumerations by their words ("Box", "Point"), never by numbers.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/engine/field_codec.h"

namespace mm {

template <class E, size_t N>
struct EnumNames {
  std::array<std::pair<E, const char*>, N> entries;

  const char* Name(E value) const {
    for (auto& [e, name] : entries)
      if (e == value) return name;
    return "";
  }
  void Read(E& out, const nlohmann::json& j) const {
    if (j.is_string())
      for (auto& [e, name] : entries)
        if (j.get<std::string>() == name) {
          out = e;
          return;
        }
    std::string expected = "one of";
    for (auto& [e, name] : entries) expected += std::string(" \"") + name + "\"";
    codec::Fail(expected, j);
  }
};

// The field codec of an enumeration named by a table in its header:
//   inline constexpr EnumNames<GunType, 3> kGunTypeNames{...};
//   template <> struct FieldCodec<GunType> : NamedEnumCodec<GunType, kGunTypeNames> {};
template <class E, const auto& Names>
struct NamedEnumCodec {
  static void Read(E& out, const nlohmann::json& j, LoadContext&) { Names.Read(out, j); }
  static nlohmann::json Write(E value) { return Names.Name(value); }
  static void Copy(E& d, const E& s, const CopyContext&) { d = s; }
};

}  // namespace mm
