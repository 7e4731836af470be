#pragma once
// What a script can dump into the trace, by name: "prefs" (the store), "tree" (the objects with their
// components and fields), "state" (the game state fields, state_fields.h), and whatever other parts
// register.
#include <functional>

#include <nlohmann/json.hpp>

#include "platform/automation/named_registry.h"

namespace mm {

class Dumps : public NamedRegistry<Dumps, std::function<nlohmann::json()>> {
 public:
  using Source = std::function<nlohmann::json()>;
};

// The active scene in the shape of scene data: objects with name, tag, active, position, components
// with their fields, children; then the objects kept across loads ("persistent").
nlohmann::json DumpSceneTree();
nlohmann::json DumpPrefs();

}  // namespace mm
