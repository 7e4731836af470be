#pragma once
// Finds the one object at a path from the scene root ("/Canvas/ExitDialogue/Yes"), active or not, in
// the active scene or among the objects kept across loads.
#include <string>
#include <string_view>

namespace mm {

class Object;

struct PathLookup {
  Object* object = nullptr;
  // Why there is no object: none at the path, or more than one.
  std::string error;
};

PathLookup FindUniqueObject(std::string_view path);

}  // namespace mm
