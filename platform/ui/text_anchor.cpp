/*
 * Converts text anchors to names and position fractions, and reads them from scene data by name.
 * The arithmetic and the name table both rely on the enum running row by row from the top, three
 * to a row.
 */
#include "platform/ui/text_anchor.h"

#include <array>
#include <string>

namespace mm {
namespace {

constexpr std::array<const char*, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                               "MiddleLeft", "MiddleCenter", "MiddleRight",
                                               "LowerLeft",  "LowerCenter",  "LowerRight"};

int Index(TextAnchor anchor) { return static_cast<int>(anchor); }

}  // namespace

const char* TextAnchorName(TextAnchor anchor) { return kNames[Index(anchor)]; }

float HorizontalFraction(TextAnchor anchor) { return static_cast<float>(Index(anchor) % 3) * 0.5f; }

// The row is the index divided by 3: LowerLeft is 6, row 2, so 1 - 2 * 0.5 = 0.
float VerticalFraction(TextAnchor anchor) { return 1.0f - static_cast<float>(Index(anchor) / 3) * 0.5f; }

void FieldCodec<TextAnchor>::Read(TextAnchor& out, const nlohmann::json& j, LoadContext&) {
  if (j.is_string())
    for (size_t i = 0; i < kNames.size(); ++i)
      if (j.get<std::string>() == kNames[i]) {
        out = static_cast<TextAnchor>(i);
        return;
      }
  codec::Fail("a text anchor (UpperLeft ... LowerRight)", j);
}

}  // namespace mm
