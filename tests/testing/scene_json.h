#pragma once
// Reading scene and template files as data in tests: the object of a name anywhere below one.
#include <nlohmann/json.hpp>
#include <string_view>

namespace mm::testing {

// The first object named `name` in `object` or below it, depth first; nullptr when there is none.
inline const nlohmann::json* FindNamed(const nlohmann::json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  if (object.value("name", "") == name) return &object;
  if (object.contains("children"))
    for (const nlohmann::json& child : object.at("children"))
      if (const nlohmann::json* found = FindNamed(child, name)) return found;
  return nullptr;
}

}  // namespace mm::testing
