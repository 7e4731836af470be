/*
 * Turns JSON documents into object trees that are not live yet, and copies such trees. Building
 * takes two passes: DocumentBuilder first creates the objects with their components and queues the
 * JSON of each component, then reads the queued fields, when a path can also lead to an object
 * standing later in the document. An object made from a template starts as a Clone of a prototype,
 * which Templates builds through the same builder and keeps in a static cache. Lazy children are
 * stored as text and go through BuildDeferred later, which needs their parent to be in its tree
 * already.
 */
#include "platform/engine/scene_loader.h"

#include <map>
#include <set>

#include "platform/engine/assets.h"
#include "platform/engine/engine.h"
#include "platform/engine/object.h"

namespace mm {

struct ObjectBuilding {
  static void Mark(Object& o, bool building) { o.prototype_ = building; }
  // The sequence numbers are reserved now, while the owner is built, so that content built later
  // can still take its place in the step order.
  static void Defer(Object& o, std::shared_ptr<const DeferredChildren> deferred) {
    o.deferred_ = std::move(deferred);
    o.deferredSeq_ = Engine::Get().ReserveSeqs();
  }
  static const std::shared_ptr<const DeferredChildren>& Deferred(const Object& o) { return o.deferred_; }
  // Takes a half-built child off its parent again, leaving no trace in the parent's scene.
  static void Unhook(Object& o) {
    // The scene is cleared first, so that SetParent no longer finds the parent's scene on this
    // object.
    o.scene_ = nullptr;
    o.transform().SetParent(nullptr, false);
  }
};

namespace {

using nlohmann::json;

// A key outside this list fails the load, so a new key must be added here as well as read in
// CreateObject.
const std::set<std::string, std::less<>> kObjectKeys = {"name",     "tag",      "layer",     "active",
                                                        "position", "rotation", "scale",     "components",
                                                        "children", "template", "overrides", "lazy"};
const std::set<std::string, std::less<>> kOverrideKeys = {"object", "component", "enabled", "fields"};

// Objects under construction are not live, so adding components creates nothing.
void MarkBuilding(Object& o) { ObjectBuilding::Mark(o, true); }

// Good for one run: Run and RunUnder move the result out and leave the queue as it is. It is also
// the LoadContext given to the field readers, which is how a field's path gets to ResolvePath.
class DocumentBuilder : public LoadContext {
 public:
  explicit DocumentBuilder(std::string file) : file_(std::move(file)) {}
  // For deferred children: references start at `top`, and nothing in them is deferred again.
  DocumentBuilder(std::string file, Object& top) : file_(std::move(file)), top_(&top) {}

  BuiltTree Run(const json& objects) {
    if (!objects.is_array()) throw LoadError(file_ + ": \"objects\" must be a list of objects");
    for (const auto& j : objects) out_.roots.push_back(&CreateObject(j, nullptr, ""));
    // Fields wait until each root is in the list, since ResolvePath searches out_.roots and would
    // miss those that come later.
    for (auto& p : pending_) ReadComponent(p);
    return std::move(out_);
  }

  // Builds the children in place, so that their paths and references read as in the whole tree; on an
  // error what was built leaves the parent again.
  BuiltTree RunUnder(Object& parent, const json& children, const std::string& parentPath) {
    try {
      for (const auto& j : children) out_.roots.push_back(&CreateObject(j, &parent.transform(), parentPath));
      for (auto& p : pending_) ReadComponent(p);
    } catch (const LoadError&) {
      // Only objects directly under the parent are unhooked; deeper ones hang on those and go with
      // them. Children the parent had before are not in out_.all and stay.
      for (auto& o : out_.all)
        if (o->transform().parent() == &parent.transform()) ObjectBuilding::Unhook(*o);
      throw;
    }
    return std::move(out_);
  }

  // Walks down one name at a time. For "/Canvas/Timer" the first name runs from 1 to the slash at
  // 7 and is looked up among the top objects; the next starts at 8, has no slash after it, and is
  // looked up among Canvas's children. Throws FieldError instead of returning null, so that the
  // caller can add object and field to the message.
  Object* ResolvePath(std::string_view path) override {
    if (path.empty() || path[0] != '/') throw FieldError("a path starts at the top with \"/\": \"" + std::string(path) + "\"");
    std::vector<Object*> level = top_ ? std::vector<Object*>{top_} : out_.roots;
    Object* found = nullptr;
    size_t at = 1;
    while (true) {
      size_t slash = path.find('/', at);
      std::string_view name = path.substr(at, slash == std::string_view::npos ? std::string_view::npos : slash - at);
      found = nullptr;
      // The search goes on after a match, because a second sibling of the same name makes the path
      // an error rather than a choice of the first.
      for (Object* o : level) {
        if (o->name() != name) continue;
        if (found) throw FieldError("ambiguous path \"" + std::string(path) + "\": two objects named \"" + std::string(name) + "\"");
        found = o;
      }
      if (!found) throw FieldError("no object at path \"" + std::string(path) + "\"");
      if (slash == std::string_view::npos) return found;
      level.clear();
      for (Transform* c : found->transform().children()) level.push_back(&c->object());
      at = slash + 1;
    }
  }

 private:
  // Borrows all three: the objects belong to out_.all, and data points into the caller's JSON,
  // which must outlive the second pass.
  struct PendingComponent {
    Object* object;
    Component* component;
    const json* data;
  };

  [[noreturn]] void Fail(const std::string& objectPath, const std::string& message) {
    throw LoadError(file_ + ": object " + (objectPath.empty() ? "(top)" : objectPath) + ": " + message);
  }

  // The order matters: the copy or new object comes first, then its own properties on top, then
  // components, overrides and children. Errors before the object exists use the path built from
  // the JSON name.
  Object& CreateObject(const json& j, Transform* parent, const std::string& parentPath) {
    if (!j.is_object()) Fail(parentPath, "expected an object, got " + j.dump());
    std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : "";
    std::string path = parentPath + "/" + name;
    if (name.empty() && !j.contains("template")) Fail(path, "every object needs a \"name\"");
    for (auto& [key, value] : j.items())
      if (!kObjectKeys.contains(key)) Fail(path, "unknown key \"" + key + "\"");

    Object& o = j.contains("template") ? CopyTemplate(j, path) : NewObject(name);
    if (!name.empty()) o.SetName(name);
    // A template's copy may have no name in the JSON and keeps its own. With parent path "/Hall"
    // and a template whose root is named "Gate", the path was "/Hall/" until here and is now
    // "/Hall/Gate".
    path = parentPath + "/" + o.name();
    if (parent) o.transform().SetParent(parent, false);
    ReadObjectProperties(o, j, path);
    if (j.contains("components")) AddComponents(o, j["components"], path);
    // Runs before the JSON's own children are created, so an override reaches objects of the copy
    // but not those children. Components added just above can be found.
    if (j.contains("overrides")) Override(o, j, path);
    // Read even when there are no children, so that a wrong value is reported anyway.
    const bool lazy = Lazy(j, path);
    if (j.contains("children")) {
      if (!j["children"].is_array()) Fail(path, "\"children\" must be a list");
      if (lazy)
        ObjectBuilding::Defer(
            o, std::make_shared<const DeferredChildren>(DeferredChildren{j["children"].dump(), file_, path}));
      else
        for (const auto& child : j["children"]) CreateObject(child, &o.transform(), path);
    }
    return o;
  }

  // top_ is set only while deferred children are being built; there a true value is an error,
  // while false is accepted.
  bool Lazy(const json& j, const std::string& path) {
    if (!j.contains("lazy")) return false;
    if (!j["lazy"].is_boolean()) Fail(path, "\"lazy\" must be true or false");
    if (top_ && j["lazy"].get<bool>()) Fail(path, "\"lazy\" inside children that are built later");
    return j["lazy"].get<bool>();
  }

  // The shared pointer in out_.all keeps the object alive; the reference returned, the roots and
  // the queue rely on it.
  Object& NewObject(const std::string& name) {
    auto o = std::make_shared<Object>(name);
    MarkBuilding(*o);
    out_.all.push_back(o);
    return *o;
  }

  // Clones the prototype, so changes made to this object do not reach the cached one. An error
  // inside the template is wrapped with this object's path, so nested templates give a message
  // naming each level.
  Object& CopyTemplate(const json& j, const std::string& path) {
    if (!j["template"].is_string()) Fail(path, "\"template\" must be a template name");
    auto name = j["template"].get<std::string>();
    BuiltTree copy;
    try {
      copy = SceneLoader::Clone(Templates::Prototype(name));
    } catch (const LoadError& e) {
      Fail(path, std::string("template \"") + name + "\": " + e.what());
    }
    for (auto& o : copy.all) out_.all.push_back(o);
    return *copy.roots.front();
  }

  // Keys that are absent change nothing, which lets a template's copy keep its own tag, layer or
  // position. A FieldError from a reader becomes a LoadError with file and path.
  void ReadObjectProperties(Object& o, const json& j, const std::string& path) {
    try {
      if (j.contains("tag")) {
        std::string tag;
        FieldCodec<std::string>::Read(tag, j["tag"], *this);
        o.SetTag(tag);
      }
      if (j.contains("layer")) {
        int layer = 0;
        FieldCodec<int>::Read(layer, j["layer"], *this);
        if (layer < 0 || layer > 31) throw FieldError("a layer is 0..31");
        o.SetLayer(layer);
      }
      if (j.contains("active")) {
        bool active = true;
        FieldCodec<bool>::Read(active, j["active"], *this);
        o.SetActive(active);
      }
      Vec3 v;
      Quat q;
      // The comma expression reads into v first and then passes v on; the same holds for the two
      // lines below.
      if (j.contains("position")) o.transform().SetLocalPosition((FieldCodec<Vec3>::Read(v, j["position"], *this), v));
      if (j.contains("rotation")) o.transform().SetLocalRotation((FieldCodec<Quat>::Read(q, j["rotation"], *this), q));
      if (j.contains("scale")) o.transform().SetLocalScale((FieldCodec<Vec3>::Read(v, j["scale"], *this), v));
    } catch (const FieldError& e) {
      Fail(path, e.what());
    }
  }

  // Checks types and field names at once, but leaves the field values to the second pass.
  // "enabled" is set here because it refers to nothing else.
  void AddComponents(Object& o, const json& list, const std::string& path) {
    if (!list.is_array()) Fail(path, "\"components\" must be a list");
    for (const auto& cj : list) {
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        Fail(path, "every component needs a \"type\"");
      auto typeName = cj["type"].get<std::string>();
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) Fail(path, "unknown component type \"" + typeName + "\"");
      for (auto& [key, value] : cj.items())
        if (key != "type" && key != "enabled" && !type->FindField(key))
          Fail(path, "component " + typeName + ": unknown field \"" + key + "\"");
      Component* c = o.AddComponent(*type);
      if (cj.contains("enabled")) {
        if (!cj["enabled"].is_boolean()) Fail(path, "component " + typeName + ": \"enabled\" must be true or false");
        c->SetEnabled(cj["enabled"].get<bool>());
      }
      pending_.push_back({&o, c, &cj});
    }
  }

  // Settings of the components inside a template's copy, set where the copy is placed, so that they can
  // refer to objects of the scene around it:
  //   "overrides": [{"object": "Settings/Slider", "component": "Slider", "fields": {"onValueChanged": [...]}}]
  // "object" is a path below the copy ("" is the copy itself); the first component of that type there is set.
  void Override(Object& copy, const json& j, const std::string& path) {
    if (!j.contains("template")) Fail(path, "\"overrides\" belong to an object made from a template");
    if (!j["overrides"].is_array()) Fail(path, "\"overrides\" must be a list");
    for (const auto& entry : j["overrides"]) {
      if (!entry.is_object() || !entry.contains("component") || !entry["component"].is_string())
        Fail(path, "every override names its \"component\"");
      for (auto& [key, value] : entry.items())
        if (!kOverrideKeys.contains(key)) Fail(path, "override: unknown key \"" + key + "\"");
      Object& target = OverrideTarget(copy, entry, path);
      auto typeName = entry["component"].get<std::string>();
      Component* c = target.FindComponent(typeName);
      if (!c) Fail(target.Path(), "override: no component " + typeName);
      if (entry.contains("enabled")) {
        if (!entry["enabled"].is_boolean()) Fail(target.Path(), "override: \"enabled\" must be true or false");
        c->SetEnabled(entry["enabled"].get<bool>());
      }
      if (!entry.contains("fields")) continue;
      if (!entry["fields"].is_object()) Fail(target.Path(), "override: \"fields\" must be an object");
      for (auto& [key, value] : entry["fields"].items())
        if (!c->type().FindField(key)) Fail(target.Path(), "component " + typeName + ": unknown field \"" + key + "\"");
      // Clone has already copied the template's values, and the queue is read in order, so the
      // override replaces them; of two overrides for the same field the later one wins.
      pending_.push_back({&target, c, &entry["fields"]});
    }
  }

  Object& OverrideTarget(Object& copy, const json& entry, const std::string& path) {
    const json& at = entry.contains("object") ? entry["object"] : json("");
    if (!at.is_string()) Fail(path, "override: \"object\" must be a path below the copy");
    if (at.get<std::string>().empty()) return copy;
    Transform* t = copy.transform().FindChild(at.get<std::string>());
    if (!t) Fail(path, "override: no object \"" + at.get<std::string>() + "\" below the copy");
    return t->object();
  }

  void ReadComponent(const PendingComponent& p) {
    for (auto& [key, value] : p.data->items()) {
      if (key == "type" || key == "enabled") continue;
      // Not null: the names were checked against the type before the component was queued.
      const FieldInfo* field = p.component->type().FindField(key);
      try {
        field->read(*p.component, value, *this);
      } catch (const FieldError& e) {
        Fail(p.object->Path(), "component " + p.component->TypeName() + ": field \"" + key + "\": " + e.what());
      }
    }
  }

  std::string file_;
  Object* top_ = nullptr;
  BuiltTree out_;
  std::vector<PendingComponent> pending_;
};

// Copies in two steps: Copy makes the objects and empty components and notes the pairs, then
// CopyFields fills them. Fields copied during the walk could meet a reference to an object that
// has no copy yet.
struct Cloner {
  CopyContext ctx;
  BuiltTree out;
  std::vector<std::pair<Component*, const Component*>> components;

  Object& Copy(const Object& src, Transform* parent) {
    auto o = std::make_shared<Object>(src.name());
    MarkBuilding(*o);
    out.all.push_back(o);
    ctx.objects[&src] = o.get();
    o->SetTag(src.tag());
    o->SetLayer(src.layer());
    o->SetActive(src.activeSelf());
    Transform& t = o->transform();
    t.SetLocalPosition(src.transform().localPosition());
    t.SetLocalRotation(src.transform().localRotation());
    t.SetLocalScale(src.transform().localScale());
    if (parent) t.SetParent(parent, false);
    for (auto& c : src.components()) {
      // A component already removed from the source gets no copy.
      if (c->IsRemoved()) continue;
      Component* copy = o->AddComponent(c->type());
      copy->SetEnabled(c->enabled());
      components.emplace_back(copy, c.get());
    }
    for (Transform* child : src.transform().children()) Copy(child->object(), &t);
    // The text is shared, not built, but each copy reserves sequence numbers of its own.
    if (const auto& deferred = ObjectBuilding::Deferred(src)) ObjectBuilding::Defer(*o, deferred);
    return *o;
  }

  void CopyFields() {
    for (auto& [dst, src] : components) dst->type().ForEachField([&](const FieldInfo& f) { f.copy(*dst, *src, ctx); });
  }
};

// loaded owns the prototypes; loading holds the names being built right now, to detect a template
// that includes itself.
struct TemplateCache {
  std::map<std::string, BuiltTree, std::less<>> loaded;
  std::set<std::string, std::less<>> loading;
};
TemplateCache& Cache() {
  static TemplateCache c;
  return c;
}

}  // namespace

BuiltTree SceneLoader::Build(const nlohmann::json& doc, const std::string& file) {
  if (!doc.is_object() || !doc.contains("objects")) throw LoadError(file + ": expected {\"objects\": [...]}");
  // "environment" is let through but not read here; the tree comes from "objects" alone.
  for (auto& [key, value] : doc.items())
    if (key != "objects" && key != "environment") throw LoadError(file + ": unknown key \"" + key + "\"");
  return BuildObjects(doc["objects"], file);
}

BuiltTree SceneLoader::BuildObjects(const nlohmann::json& objects, const std::string& file) {
  DocumentBuilder builder(file);
  return builder.Run(objects);
}

BuiltTree SceneLoader::Clone(const Object& root) {
  Cloner cloner;
  Object& copy = cloner.Copy(root, nullptr);
  cloner.CopyFields();
  cloner.out.roots.push_back(&copy);
  return std::move(cloner.out);
}

BuiltTree SceneLoader::BuildDeferred(const DeferredChildren& deferred, Object& parent) {
  // References in deferred children start at the top of the tree the parent is in now, so the walk
  // goes up to the root first.
  Transform* top = &parent.transform();
  while (top->parent()) top = top->parent();
  DocumentBuilder builder(deferred.file, top->object());
  // Text that was read as JSON once, so it reads again.
  return builder.RunUnder(parent, nlohmann::json::parse(deferred.children), deferred.path);
}

// Suppose template A holds an object made from B, and B one made from A: the second call for A
// finds it in loading, not in loaded, and throws instead of recursing without end. The name leaves
// loading on success and on failure, so a failed template can be tried again.
Object& Templates::Prototype(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.loaded.find(name); it != cache.loaded.end()) return *it->second.roots.front();
  if (cache.loading.contains(name)) throw LoadError("template \"" + name + "\" includes itself");
  std::string file = "templates/" + name + ".json";
  cache.loading.insert(name);
  try {
    auto doc = Assets::ReadJson(file);
    // A template file is a single object, so it is wrapped in a list of one, and its root is the
    // front of roots.
    auto tree = SceneLoader::BuildObjects(nlohmann::json::array({doc}), file);
    cache.loading.erase(name);
    // Map entries do not move when others are added, so the reference stays valid while nested
    // templates load.
    return *cache.loaded.emplace(name, std::move(tree)).first->second.roots.front();
  } catch (const AssetError& e) {
    cache.loading.erase(name);
    throw LoadError(e.what());
  } catch (...) {
    cache.loading.erase(name);
    throw;
  }
}

// Destroys the cache's hold on the prototypes, so references from Prototype must not be used after
// this.
void Templates::Clear() { Cache().loaded.clear(); }

}  // namespace mm
