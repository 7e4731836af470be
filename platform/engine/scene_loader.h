#pragma once
// Builds object trees from scene and template documents, and copies trees.
//
// A document: {"objects": [object, ...]}. An object: {"name", "tag", "layer", "active", "position",
// "rotation" (Euler degrees), "scale", "components": [{"type": T, "enabled": b, field: value, ...}],
// "children": [object, ...], "template": name, "overrides": [...]}. An object made from a template may set
// fields of the components inside its copy: "overrides": [{"object": "Panel/Slider", "component": "Slider",
// "enabled": b, "fields": {...}}], read like the document's own, so they may refer to its objects.
// References are paths from the document's top
// ("/Canvas/Timer"). Unknown keys, types, fields and references are errors naming file, object and field.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace mm {

class Object;

struct LoadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Objects built but not yet handed to the engine: inactive, no component has been created.
struct BuiltTree {
  std::vector<std::shared_ptr<Object>> all;
  std::vector<Object*> roots;
};

class SceneLoader {
 public:
  static BuiltTree Build(const nlohmann::json& doc, const std::string& file);
  static BuiltTree BuildObjects(const nlohmann::json& objects, const std::string& file);
  // A copy of an object tree with its components and field values; references inside the tree point
  // into the copy, references outside it are kept.
  static BuiltTree Clone(const Object& root);
};

// Templates from assets/templates/NAME.json (one object each), loaded once and copied on use.
class Templates {
 public:
  // The loaded template's root, never active; throws LoadError.
  static Object& Prototype(const std::string& name);
  static void Clear();
};

}  // namespace mm
