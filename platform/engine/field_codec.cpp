/*
 * Turns JSON values into field values and back for the codecs declared in the header. Readers
 * check kind and range before they convert, and throw a FieldError naming what was expected.
 * References to objects travel as paths: a LoadContext resolves them on reading, and a CopyContext
 * redirects them to the copies when a tree is duplicated.
 */
#include "platform/engine/field_codec.h"

#include <climits>
#include <cmath>
#include <limits>

#include "platform/engine/assets.h"
#include "platform/engine/object.h"

namespace mm::codec {

void Fail(const std::string& expected, const nlohmann::json& got) {
  throw FieldError("expected " + expected + ", got " + got.dump());
}

// Range-checked: a double beyond a float's range would turn into an infinity.
float ReadFloat(const nlohmann::json& j) {
  if (!j.is_number()) Fail("a number", j);
  // Written as a negated comparison so that NaN fails too.
  if (!(std::abs(j.get<double>()) <= std::numeric_limits<float>::max())) Fail("a number from -3.4e38 to 3.4e38", j);
  return j.get<float>();
}

// Range-checked: a bigger number would silently wrap round to another value.
int ReadInt(const nlohmann::json& j) {
  if (!j.is_number_integer()) Fail("a whole number", j);
  // Unsigned values need their own test: 18446744073709551615 read as int64_t would become -1 and
  // pass.
  bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= INT_MAX
                                     : j.get<int64_t>() >= INT_MIN && j.get<int64_t>() <= INT_MAX;
  if (!fits) Fail("a whole number from -2147483648 to 2147483647", j);
  return j.get<int>();
}

// Null and the empty string both mean no object; any other string must resolve.
Object* ReadObjectRef(const nlohmann::json& j, LoadContext& ctx) {
  if (j.is_null()) return nullptr;
  if (!j.is_string()) Fail("an object path such as \"/Canvas/Panel\"", j);
  auto path = j.get<std::string>();
  if (path.empty()) return nullptr;
  return ctx.ResolvePath(path);
}

nlohmann::json WriteObjectRef(Object* o) { return o ? nlohmann::json(o->Path()) : nlohmann::json(); }

// Finds the counterpart by position, so a copy must hold its components in the original's order:
// the one at index 2 maps to index 2. An object outside the copied set maps to itself, and its
// component is kept. The result is null if the copy's list is too short.
Component* MapComponent(Component* c, const CopyContext& ctx) {
  Object& src = c->object();
  Object* dst = ctx.Map(&src);
  if (dst == &src) return c;
  const auto& from = src.components();
  const auto& to = dst->components();
  for (size_t i = 0; i < from.size() && i < to.size(); ++i)
    if (from[i].get() == c) return to[i].get();
  return nullptr;
}

void CheckTemplateExists(const std::string& name) {
  if (!Assets::Exists("templates/" + name + ".json")) throw FieldError("no template named \"" + name + "\"");
}

void FailMissingComponent(Object* o, const char* typeName) {
  throw FieldError("object " + o->Path() + " has no " + (typeName && *typeName ? typeName : "such") + " component");
}

}  // namespace mm::codec

namespace mm {

namespace {
// Needs two hex digits at this position, which the caller checks first. "80" gives 128 / 255,
// about 0.502.
float HexByte(const std::string& s, size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; }
}  // namespace

void FieldCodec<Color>::Read(Color& out, const nlohmann::json& j, LoadContext&) {
  if (j.is_string()) {
    auto s = j.get<std::string>();
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) codec::Fail("a colour \"#rrggbb\" or \"#rrggbbaa\"", j);
    // "#ff8000" becomes 1, 0.502, 0 with alpha 1, since a missing alpha means opaque.
    out = {HexByte(s, 1), HexByte(s, 3), HexByte(s, 5), s.size() == 9 ? HexByte(s, 7) : 1.0f};
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) codec::Fail("[r, g, b] or [r, g, b, a]", j);
  // List values are not clamped to 0..1.
  out = {codec::ReadFloat(j[0]), codec::ReadFloat(j[1]), codec::ReadFloat(j[2]),
         j.size() == 4 ? codec::ReadFloat(j[3]) : 1.0f};
}

// Null and empty references never get here, as ReadObjectRef returns before resolving them, so
// even a plain value may hold an empty reference.
Object* PlainValueContext::ResolvePath(std::string_view path) {
  throw FieldError("expected a plain value, not a reference to the object \"" + std::string(path) + "\"");
}

void FieldCodec<Handle<Object>>::Read(Handle<Object>& out, const nlohmann::json& j, LoadContext& ctx) {
  Object* o = codec::ReadObjectRef(j, ctx);
  out = o ? o->Self() : Handle<Object>();
}

nlohmann::json FieldCodec<Handle<Object>>::Write(const Handle<Object>& h) { return codec::WriteObjectRef(h.Get()); }

void FieldCodec<Handle<Object>>::Copy(Handle<Object>& d, const Handle<Object>& s, const CopyContext& ctx) {
  Object* o = s.Get();
  // A target outside the copied set stays the same object; a removed one leaves the copy empty.
  d = o ? ctx.Map(o)->Self() : Handle<Object>();
}

}  // namespace mm
