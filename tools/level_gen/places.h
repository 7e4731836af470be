#pragma once
// The places levels are set in, each a template: its ground with the "Ground" tag and colliders, the
// walls of its play area, its sun and air, and the scenery that makes it read as a place (a range, a
// farm, a forest, a canyon, the docks, the range at night). The player starts near the origin and
// looks along +Z down a clear lane; scenery keeps to the sides and the far end.
#include <string>
#include <vector>

#include "tools/level_gen/scene_data.h"

namespace levelgen {

struct PlaceTemplate {
  std::string name;
  Json data;
};

std::vector<PlaceTemplate> PlaceTemplates();

// Docks: things this far ahead or more stand on the water, on a raft.
inline constexpr double kQuayEdge = 4;

}  // namespace levelgen
