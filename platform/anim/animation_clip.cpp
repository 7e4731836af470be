/*
 * Turns clips from scene JSON into keyframes and back, and samples a curve at a given time.
 * Reading is strict, and nested calls of Within make an error name its place from the clip down to
 * the key. The rising key times enforced while reading are what the search in Sample rests on.
 */
#include "platform/anim/animation_clip.h"

#include <algorithm>

#include "platform/engine/enum_names.h"

namespace mm {

namespace {

constexpr EnumNames<WrapMode, 4> kWrapNames{{{{WrapMode::Once, "Once"},
                                              {WrapMode::Loop, "Loop"},
                                              {WrapMode::PingPong, "PingPong"},
                                              {WrapMode::ClampForever, "ClampForever"}}}};
constexpr EnumNames<CurveProperty, 3> kPropertyNames{
    {{{CurveProperty::Position, "position"}, {CurveProperty::Rotation, "rotation"}, {CurveProperty::Scale, "scale"}}}};

// Adds where in the clip a fault lies to the message.
template <class F>
void Within(const std::string& where, F&& read) {
  // Nesting builds the place from the inside out, giving for instance clip "run": curve 0:
  // property: before the fault. Exceptions of other types pass unchanged.
  try {
    read();
  } catch (const FieldError& e) {
    throw FieldError(where + ": " + e.what());
  }
}

const nlohmann::json& Member(const nlohmann::json& j, const char* key) {
  // Checked first because operator[] on a const json must not be given a missing key.
  if (!j.contains(key)) throw FieldError(std::string("missing \"") + key + "\"");
  return j[key];
}

Keyframe ReadKey(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) codec::Fail("a key [time, x, y, z]", j);
  return {codec::ReadFloat(j[0]), {codec::ReadFloat(j[1]), codec::ReadFloat(j[2]), codec::ReadFloat(j[3])}};
}

AnimationCurve ReadCurve(const nlohmann::json& j) {
  if (!j.is_object()) codec::Fail("a curve {\"path\", \"property\", \"keys\"}", j);
  AnimationCurve c;
  const auto& path = Member(j, "path");
  if (!path.is_string()) codec::Fail("a part path such as \"Body/Head\"", path);
  c.path = path.get<std::string>();
  Within("property", [&] { kPropertyNames.Read(c.property, Member(j, "property")); });
  const auto& keys = Member(j, "keys");
  if (!keys.is_array() || keys.empty()) codec::Fail("a list of keys", keys);
  for (size_t i = 0; i < keys.size(); ++i) {
    Within("key " + std::to_string(i), [&] { c.keys.push_back(ReadKey(keys[i])); });
    // Equal times are refused as well as falling ones. The binary search in Sample needs the
    // ascending order.
    if (i > 0 && c.keys[i].time <= c.keys[i - 1].time)
      throw FieldError("key " + std::to_string(i) + ": times must rise from key to key");
  }
  return c;
}

void CheckKnownMembers(const nlohmann::json& j, std::initializer_list<const char*> known) {
  // A misspelt entry such as "wrapmode" fails here instead of silently leaving the default.
  for (auto& [key, value] : j.items())
    if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
      throw FieldError("unknown entry \"" + key + "\"");
}

}  // namespace

Vec3 AnimationCurve::Sample(float time) const {
  if (keys.empty()) return {};
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // Finds the first key later than time. The returns above rule out both ends, so prev exists and
  // the divisor is above 0. With keys at 0.3 and 0.6 holding -30 and 30, a time of 0.4 gives t =
  // 1/3 and a value of -10.
  auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  auto prev = next - 1;
  float t = (time - prev->time) / (next->time - prev->time);
  return Lerp(prev->value, next->value, t);
}

void FieldCodec<AnimationClip>::Read(AnimationClip& out, const nlohmann::json& j, LoadContext&) {
  if (!j.is_object()) codec::Fail("a clip {\"name\", \"length\", \"wrapMode\", \"curves\"}", j);
  CheckKnownMembers(j, {"name", "length", "wrapMode", "curves"});
  AnimationClip clip;
  const auto& name = Member(j, "name");
  if (!name.is_string() || name.get<std::string>().empty()) codec::Fail("a clip name", name);
  clip.name = name.get<std::string>();
  Within("clip \"" + clip.name + "\"", [&] {
    clip.length = codec::ReadFloat(Member(j, "length"));
    // AnimationState divides by the length and wraps time at it.
    if (clip.length <= 0) throw FieldError("the length must be above 0");
    if (j.contains("wrapMode")) Within("wrapMode", [&] { kWrapNames.Read(clip.wrapMode, j["wrapMode"]); });
    // One branch is a temporary, so this is a copy that the reference keeps alive. A clip without
    // curves reads as an empty list.
    const auto& curves = j.contains("curves") ? j["curves"] : nlohmann::json::array();
    if (!curves.is_array()) codec::Fail("a list of curves", curves);
    for (size_t i = 0; i < curves.size(); ++i)
      Within("curve " + std::to_string(i), [&] { clip.curves.push_back(ReadCurve(curves[i])); });
  });
  // Assigned last, so a failed read leaves out as it was.
  out = std::move(clip);
}

nlohmann::json FieldCodec<AnimationClip>::Write(const AnimationClip& clip) {
  nlohmann::json curves = nlohmann::json::array();
  for (const auto& c : clip.curves) {
    nlohmann::json keys = nlohmann::json::array();
    // This braced list becomes an array in the order ReadKey expects; the one below becomes an
    // object because its items are pairs starting with a string.
    for (const auto& k : c.keys) keys.push_back({k.time, k.value.x, k.value.y, k.value.z});
    curves.push_back({{"path", c.path}, {"property", kPropertyNames.Name(c.property)}, {"keys", keys}});
  }
  return {
      {"name", clip.name}, {"length", clip.length}, {"wrapMode", kWrapNames.Name(clip.wrapMode)}, {"curves", curves}};
}

}  // namespace mm
