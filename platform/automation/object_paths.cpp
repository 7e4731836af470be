/*
 * Narrows the engine's matches for a path to exactly one object; none or several give a null
 * object and an error text.
 */
#include "platform/automation/object_paths.h"

#include "platform/engine/engine.h"

namespace mm {

PathLookup FindUniqueObject(std::string_view path) {
  auto found = Engine::Get().FindByPath(path);
  std::string p(path);
  if (found.empty()) return {nullptr, "no object at " + p};
  if (found.size() > 1) return {nullptr, p + " is ambiguous: " + std::to_string(found.size()) + " objects have that path"};
  return {found.front(), {}};
}

}  // namespace mm
