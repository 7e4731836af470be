#pragma once
// One wave of the kit's wave manager: per entry, how many of a type come (`NpcCounts`), how many of them
// may be in the level at once (`NpcLoads`), the seconds between two of them (`NpcDelay`) and the type
// (`NpcTypes`). In scene data: {"NpcCounts": [4], "NpcLoads": [2], "NpcDelay": [1.5], "NpcTypes": ["Soldier"]}.
#include <cstdint>
#include <vector>

#include "platform/engine/field_codec.h"

namespace mm {

struct MultiDimensionalInt {
  std::vector<int32_t> NpcCounts;
  std::vector<int32_t> NpcLoads;
  std::vector<float> NpcDelay;
  std::vector<TemplateRef> NpcTypes;
};

template <>
struct FieldCodec<MultiDimensionalInt> {
  static void Read(MultiDimensionalInt& out, const nlohmann::json& j, LoadContext& ctx);
  static nlohmann::json Write(const MultiDimensionalInt& wave);
  static void Copy(MultiDimensionalInt& d, const MultiDimensionalInt& s, const CopyContext&) { d = s; }
};

}  // namespace mm
