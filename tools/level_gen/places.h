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

// The template "FiringLine": a rope on posts across the whole play area, and just behind it a stop the
// player walks into but shots pass (on the layer the game keeps for bounds of the player alone).
PlaceTemplate FiringLineTemplate();

// The play area's half width: walls keep the player on its ground.
inline constexpr double kPlayHalfWidth = 48;
// The layer of colliders that stop only the player.
inline constexpr int kPlayerBoundsLayer = 16;

// Docks: things this far ahead or more stand on the water, on a raft.
inline constexpr double kQuayEdge = 4;

}  // namespace levelgen
