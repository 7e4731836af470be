#pragma once
// A clip: keyframes of the transforms of an object and its parts over a length of time.
// In scene data:
//   {"name": "run", "length": 0.6, "wrapMode": "Loop",
//    "curves": [{"path": "LegFL", "property": "rotation", "keys": [[0, 30, 0, 0], [0.3, -30, 0, 0], [0.6, 30, 0, 0]]}]}
// A path names a part below the animated object ("Body/Head"); "" is the object itself. Keys are
// [time, x, y, z] in ascending time; rotations are Euler angles in degrees. Between keys values are
// linear, before the first and after the last they hold.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/engine/field_codec.h"

namespace mm {

enum class WrapMode { Once, Loop, PingPong, ClampForever };
enum class CurveProperty { Position, Rotation, Scale };

struct Keyframe {
  float time;
  Vec3 value;
};

struct AnimationCurve {
  std::string path;
  CurveProperty property = CurveProperty::Position;
  std::vector<Keyframe> keys;

  Vec3 Sample(float time) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationCurve> curves;
};

template <>
struct FieldCodec<AnimationClip> {
  static void Read(AnimationClip& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(const AnimationClip& clip);
  static void Copy(AnimationClip& d, const AnimationClip& s, const CopyContext&) { d = s; }
};

}  // namespace mm
