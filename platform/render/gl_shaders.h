#pragma once
// The sources of the 3D shaders, without their version header (see ShaderHeader).
#include <string_view>

namespace mm::shaders {

// The lit shader declares the same number (kMaxLights).
inline constexpr int kMaxPointLights = 8;

struct Source {
  std::string_view name, vertex, fragment;
  std::string_view defines = {};  // put before both stages
};

// Instanced meshes: a directional sun with hemisphere ambient and distance fog; the second adds point lights.
extern const Source kLit;
extern const Source kLitPointLights;
// A gradient from the ground colour through the horizon to the zenith, behind everything.
extern const Source kSky;
// Camera-facing soft discs.
extern const Source kParticle;
// Coloured lines.
extern const Source kLine;

inline constexpr const Source* kAll[] = {&kLit, &kLitPointLights, &kSky, &kParticle, &kLine};

}  // namespace mm::shaders
