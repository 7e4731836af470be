/*
 * Turns the live scenes and the stored preferences into JSON and registers both under the names
 * scripts use. The tree is built from the roots down: each object writes its own values, then its
 * components, then recurses into its children. Nothing is cached, so a dump shows the state at the
 * time of the call.
 */
#include "platform/automation/dumps.h"

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/prefs/prefs.h"

namespace mm {

namespace {

nlohmann::json DumpComponent(const Component& c) {
  nlohmann::json out = {{"type", c.TypeName()}, {"enabled", c.enabled()}};
  c.type().ForEachField([&](const FieldInfo& f) {
    nlohmann::json value = f.write(c);
    // Whether a secret is set is all a dump may tell.
    if (f.secret) value = value == "" ? "" : "(secret, set)";
    out[f.name] = std::move(value);
  });
  return out;
}

nlohmann::json DumpObject(const Object& o) {
  nlohmann::json out = {{"name", o.name()},
                        {"tag", o.tag()},
                        {"active", o.activeSelf()},
                        {"position", FieldCodec<Vec3>::Write(o.transform().localPosition())}};
  // The reference stays valid when "children" is added later, since a JSON object here is a
  // std::map.
  auto& components = out["components"] = nlohmann::json::array();
  for (const auto& c : o.components())
    if (!c->IsRemoved()) components.push_back(DumpComponent(*c));
  // A leaf has no "children" key at all, while "components" is present even when empty.
  if (!o.transform().children().empty()) {
    auto& children = out["children"] = nlohmann::json::array();
    for (const Transform* child : o.transform().children()) children.push_back(DumpObject(child->object()));
  }
  return out;
}

nlohmann::json DumpRoots(const Scene& scene) {
  nlohmann::json objects = nlohmann::json::array();
  for (const Object* root : scene.roots()) objects.push_back(DumpObject(*root));
  return objects;
}

// Visiting keeps the stored type, so a whole number stays a number and does not become text.
nlohmann::json PrefToJson(const PrefValue& v) {
  return std::visit([](const auto& x) { return nlohmann::json(x); }, v);
}

[[maybe_unused]] const bool kRegistered = Dumps::Register("tree", DumpSceneTree) && Dumps::Register("prefs", DumpPrefs);

}  // namespace

nlohmann::json DumpSceneTree() {
  Engine& engine = Engine::Get();
  return {{"scene", engine.ActiveScene().name()},
          {"objects", DumpRoots(engine.ActiveScene())},
          {"persistent", DumpRoots(engine.PersistentScene())}};
}

nlohmann::json DumpPrefs() {
  // Starts as an object so that an empty store dumps as {} and not null.
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [key, value] : Prefs::All()) out[key] = PrefToJson(value);
  return out;
}

}  // namespace mm
