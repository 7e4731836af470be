/*
 * Converts a wave between JSON and its four parallel lists. Read rejects a non-object and unknown
 * members, then fills each list through ReadMember; Write puts out all four, even empty ones. The
 * lengths of the lists are not compared.
 */
#include "game/enemies/multi_dimensional_int.h"

namespace mm {
namespace {

template <class T>
void ReadMember(std::vector<T>& out, const nlohmann::json& j, const char* name, LoadContext& ctx) {
  // An absent member leaves its list empty.
  if (!j.contains(name)) return;
  try {
    FieldCodec<std::vector<T>>::Read(out, j[name], ctx);
  } catch (const FieldError& e) {
    // Puts the member's name before the message, so the error tells which list is wrong.
    throw FieldError(std::string(name) + ": " + e.what());
  }
}

}  // namespace

void FieldCodec<MultiDimensionalInt>::Read(MultiDimensionalInt& out, const nlohmann::json& j, LoadContext& ctx) {
  if (!j.is_object()) codec::Fail("a wave {\"NpcCounts\", \"NpcLoads\", \"NpcDelay\", \"NpcTypes\"}", j);
  for (const auto& [key, value] : j.items())
    if (key != "NpcCounts" && key != "NpcLoads" && key != "NpcDelay" && key != "NpcTypes")
      throw FieldError("unknown wave member \"" + key + "\"");
  // Filled apart and moved at the end, so a member that throws leaves `out` as it was.
  MultiDimensionalInt wave;
  ReadMember(wave.NpcCounts, j, "NpcCounts", ctx);
  ReadMember(wave.NpcLoads, j, "NpcLoads", ctx);
  ReadMember(wave.NpcDelay, j, "NpcDelay", ctx);
  ReadMember(wave.NpcTypes, j, "NpcTypes", ctx);
  out = std::move(wave);
}

nlohmann::json FieldCodec<MultiDimensionalInt>::Write(const MultiDimensionalInt& wave) {
  return {{"NpcCounts", FieldCodec<std::vector<int32_t>>::Write(wave.NpcCounts)},
          {"NpcLoads", FieldCodec<std::vector<int32_t>>::Write(wave.NpcLoads)},
          {"NpcDelay", FieldCodec<std::vector<float>>::Write(wave.NpcDelay)},
          {"NpcTypes", FieldCodec<std::vector<TemplateRef>>::Write(wave.NpcTypes)}};
}

}  // namespace mm
