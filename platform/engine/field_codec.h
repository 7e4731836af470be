#pragma once
// How a field type reads from scene data, writes back (for dumps) and copies (for templates).
// Subsystems add specialisations for their own field types beside those types.
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/math.h"
#include "platform/engine/handle.h"

namespace mm {

class Object;
class Component;

// A bad value in scene data; the loader adds file, object and field.
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // The object at a path of the document being loaded ("/Canvas/Timer"); throws FieldError if none.
  virtual Object* ResolvePath(std::string_view path) = 0;
};

// For values read outside a scene document (operation arguments, script values): they name no object.
class PlainValueContext : public LoadContext {
 public:
  Object* ResolvePath(std::string_view path) override;
};

struct CopyContext {
  std::unordered_map<const Object*, Object*> objects;  // originals to their copies
  Object* Map(Object* o) const {
    auto it = objects.find(o);
    return it == objects.end() ? o : it->second;
  }
};

// A template (an object tree stored in assets/templates) by name.
struct TemplateRef {
  std::string name;
  explicit operator bool() const { return !name.empty(); }
  bool operator==(const TemplateRef&) const = default;
};

namespace codec {
[[noreturn]] void Fail(const std::string& expected, const nlohmann::json& got);
float ReadFloat(const nlohmann::json& j);
int ReadInt(const nlohmann::json& j);
Object* ReadObjectRef(const nlohmann::json& j, LoadContext& ctx);
nlohmann::json WriteObjectRef(Object* o);
Component* MapComponent(Component* c, const CopyContext& ctx);
void CheckTemplateExists(const std::string& name);
std::string ComponentTypeName(const Component& c);
[[noreturn]] void FailMissingComponent(Object* o, const char* typeName);
}  // namespace codec

template <class T, class Enable = void>
struct FieldCodec;

template <>
struct FieldCodec<int> {
  static void Read(int& out, const nlohmann::json& j, LoadContext&) { out = codec::ReadInt(j); }
  static nlohmann::json Write(int v) { return v; }
  static void Copy(int& d, const int& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<float> {
  static void Read(float& out, const nlohmann::json& j, LoadContext&) { out = codec::ReadFloat(j); }
  static nlohmann::json Write(float v) { return v; }
  static void Copy(float& d, const float& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<bool> {
  static void Read(bool& out, const nlohmann::json& j, LoadContext&) {
    if (!j.is_boolean()) codec::Fail("true or false", j);
    out = j.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
  static void Copy(bool& d, const bool& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<std::string> {
  static void Read(std::string& out, const nlohmann::json& j, LoadContext&) {
    if (!j.is_string()) codec::Fail("a string", j);
    out = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Copy(std::string& d, const std::string& s, const CopyContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(E& out, const nlohmann::json& j, LoadContext&) { out = static_cast<E>(codec::ReadInt(j)); }
  static nlohmann::json Write(E v) { return static_cast<int>(v); }
  static void Copy(E& d, const E& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(Vec2& out, const nlohmann::json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 2) codec::Fail("[x, y]", j);
    out = {codec::ReadFloat(j[0]), codec::ReadFloat(j[1])};
  }
  static nlohmann::json Write(Vec2 v) { return {v.x, v.y}; }
  static void Copy(Vec2& d, const Vec2& s, const CopyContext&) { d = s; }
};

template <>
struct FieldCodec<Vec3> {
  static void Read(Vec3& out, const nlohmann::json& j, LoadContext&) {
    if (!j.is_array() || j.size() != 3) codec::Fail("[x, y, z]", j);
    out = {codec::ReadFloat(j[0]), codec::ReadFloat(j[1]), codec::ReadFloat(j[2])};
  }
  static nlohmann::json Write(Vec3 v) { return {v.x, v.y, v.z}; }
  static void Copy(Vec3& d, const Vec3& s, const CopyContext&) { d = s; }
};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
  static void Read(Quat& out, const nlohmann::json& j, LoadContext& ctx) {
    Vec3 e;
    FieldCodec<Vec3>::Read(e, j, ctx);
    out = Quat::Euler(e);
  }
  static nlohmann::json Write(Quat q) { return FieldCodec<Vec3>::Write(q.EulerAngles()); }
  static void Copy(Quat& d, const Quat& s, const CopyContext&) { d = s; }
};

// Colours are [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<Color> {
  static void Read(Color& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(Color c) { return {c.r, c.g, c.b, c.a}; }
  static void Copy(Color& d, const Color& s, const CopyContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
    if (!j.is_array()) codec::Fail("a list", j);
    out.clear();
    out.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(out[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("entry " + std::to_string(i) + ": " + e.what());
      }
    }
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& x : v) a.push_back(FieldCodec<T>::Write(x));
    return a;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CopyContext& ctx) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], ctx);
  }
};

template <>
struct FieldCodec<TemplateRef> {
  static void Read(TemplateRef& out, const nlohmann::json& j, LoadContext&) {
    if (j.is_null()) {
      out = {};
      return;
    }
    if (!j.is_string()) codec::Fail("a template name", j);
    out.name = j.get<std::string>();
    if (!out.name.empty()) codec::CheckTemplateExists(out.name);
  }
  static nlohmann::json Write(const TemplateRef& t) { return t.name.empty() ? nlohmann::json() : nlohmann::json(t.name); }
  static void Copy(TemplateRef& d, const TemplateRef& s, const CopyContext&) { d = s; }
};

// A reference to an object: its path in the document ("/Canvas/Timer"), or null.
template <>
struct FieldCodec<Handle<Object>> {
  static void Read(Handle<Object>& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(const Handle<Object>& h);
  static void Copy(Handle<Object>& d, const Handle<Object>& s, const CopyContext& ctx);
};

// A reference to a component: the path of its object; the object must carry a component of that type.
// The members are defined in object.h, where objects are complete.
template <class C>
struct FieldCodec<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static void Read(Handle<C>& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(const Handle<C>& h);
  static void Copy(Handle<C>& d, const Handle<C>& s, const CopyContext& ctx);
};

}  // namespace mm
