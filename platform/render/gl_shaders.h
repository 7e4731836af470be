#pragma once
// The sources of the 3D shaders, without their version header (see ShaderHeader).
#include <string_view>

namespace mm::shaders {

inline constexpr int kMaxPointLights = 8;

struct Source {
  std::string_view name, vertex, fragment;
  std::string_view defines = {};  // put before both stages
};

// Instanced meshes: a directional sun with hemisphere ambient and distance fog; the second adds point lights,
// as many as the number that follows its defines (1 to kMaxPointLights).
extern const Source kLit;
extern const Source kLitPointLights;
// A gradient from the ground colour through the horizon to the zenith, behind everything.
extern const Source kSky;
// Camera-facing soft discs.
extern const Source kParticle;
// Coloured lines.
extern const Source kLine;

// Built when the drawer starts; the point-light builds when a frame first needs them.
inline constexpr const Source* kAll[] = {&kLit, &kSky, &kParticle, &kLine};

}  // namespace mm::shaders
