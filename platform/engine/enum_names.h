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

}  // namespace mm
