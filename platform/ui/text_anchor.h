#pragma once
// Where text sits inside its rectangle. Scene data names it ("MiddleCenter").
#include <string_view>

#include "platform/engine/field_codec.h"

namespace mm {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

const char* TextAnchorName(TextAnchor anchor);
// 0 left, 0.5 centre, 1 right; and 0 bottom, 0.5 middle, 1 top.
float HorizontalFraction(TextAnchor anchor);
float VerticalFraction(TextAnchor anchor);

template <>
struct FieldCodec<TextAnchor> {
  static void Read(TextAnchor& out, const nlohmann::json& j, LoadContext&);
  static nlohmann::json Write(TextAnchor v) { return TextAnchorName(v); }
  static void Copy(TextAnchor& d, const TextAnchor& s, const CopyContext&) { d = s; }
};

}  // namespace mm
