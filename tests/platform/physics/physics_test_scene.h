#pragma once
// Scene pieces for physics tests: objects with colliders and bodies, and a component that logs contacts.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace mm::testing {

using nlohmann::json;

inline json Box(const std::string& name, Vec3 position, Vec3 size, json extra = json::object()) {
  json components = json::array({{{"type", "BoxCollider"}, {"size", {size.x, size.y, size.z}}}});
  for (auto& c : extra.value("components", json::array())) components.push_back(c);
  json o = {{"name", name}, {"position", {position.x, position.y, position.z}}, {"components", components}};
  for (auto& [k, v] : extra.items())
    if (k != "components") o[k] = v;
  return o;
}

inline json Body(json fields = json::object()) {
  fields["type"] = "Rigidbody";
  return fields;
}

inline json Trigger(json collider) {
  collider["components"][0]["isTrigger"] = true;
  return collider;
}

// Every contact callback that reaches a ContactLog: "label enter|stay|exit Other", "label hit Tag Other".
// Its field onContact names what it does on its first contact: destroySelf, deactivateSelf, destroyOther
// or deactivateOther.
std::vector<std::string>& ContactEvents();

}  // namespace mm::testing
