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
// "lazy": true builds an object's "children" only when the object is first active in the hierarchy (the
// levels of the level scene: every group is there, only the one played gets its content); until then
// it has none, so nothing may refer into them, and their own references are paths from the top of the
// tree they are built in. Their components step in the order they would have had if built at once.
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

// The data of an object's children built later (see "lazy"), shared by the copies of a template.
struct DeferredChildren {
  std::string children;  // as JSON text: a parsed document waiting takes ten times the memory
  std::string file, path;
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
  // The deferred children of `parent`, built under it but not yet handed to the engine; throws LoadError
  // and leaves `parent` as it was.
  static BuiltTree BuildDeferred(const DeferredChildren& deferred, Object& parent);
};

// Templates from assets/templates/NAME.json (one object each), loaded once and copied on use.
class Templates {
 public:
  // The loaded template's root, never active; throws LoadError.
  static Object& Prototype(const std::string& name);
  static void Clear();
};

}  // namespace mm
