#pragma once
// What a script can dump into the trace, by name: "prefs" (the store), "tree" (the active scene's
// objects with their components and fields), and whatever other parts register ("state").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

class Dumps {
 public:
  using Source = std::function<nlohmann::json()>;
  static bool Register(std::string name, Source source);
  static const Source* Find(std::string_view name);
  static std::vector<std::string> Names();
};

// The active scene in the shape of scene data: objects with name, tag, active, position, components
// with their fields, children; then the objects kept across loads ("persistent").
nlohmann::json DumpSceneTree();
nlohmann::json DumpPrefs();

}  // namespace mm
