#pragma once
// A light: directional (the sun, along the object's forward) or a point light with a range.
#include "platform/core/math.h"
#include "platform/engine/component.h"
#include "platform/engine/field_codec.h"

namespace mm {

enum class LightType { Directional, Point };

class Light : public Component {
 public:
  LightType type = LightType::Point;
  float intensity = 1;
  Color color = Color::White();
  float range = 10;

  void OnEnable() override;
  void OnDisable() override;
};

template <>
struct FieldCodec<LightType> {
  static void Read(LightType& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(LightType t);
  static void Copy(LightType& d, const LightType& s, const CopyContext&) { d = s; }
};

}  // namespace mm
