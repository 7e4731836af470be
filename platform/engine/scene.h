#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

class Object;

// A loaded scene: its name, its place in the build order (-1 when it has none) and its root objects.
class Scene {
 public:
  Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  const std::vector<Object*>& roots() const { return roots_; }
  // Look of the scene for drawing (sky, fog, light), as the scene data gives it.
  const nlohmann::json& environment() const { return environment_; }

 private:
  friend class Engine;
  friend class Transform;
  std::string name_;
  int buildIndex_;
  std::vector<Object*> roots_;
  nlohmann::json environment_ = nlohmann::json::object();
};

}  // namespace mm
