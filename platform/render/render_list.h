#pragma once
// Everything the drawer needs for one frame, seen from the main camera. Collecting again into the
// same list reuses its storage, so a steady scene allocates nothing per frame.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/atmosphere.h"
#include "platform/render/light.h"
#include "platform/render/primitive_mesh.h"

namespace mm {

struct MeshItem {
  PrimitiveMesh mesh;
  Mat4 world;
  Color color;
  float depth;  // along the view, for sorting
  MeshDetail detail = MeshDetail::Full;
  // The point lights that may reach it, a bit each by their order among the list's point lights; the
  // others add nothing to its pixels.
  std::uint32_t lights = ~0u;
  bool operator==(const MeshItem&) const = default;
};

struct LightItem {
  LightType type;
  Vec3 position;
  Vec3 direction;  // where the light shines (forward of its object)
  Color color;
  float intensity;
  float range;
  bool operator==(const LightItem&) const = default;
};

struct ParticleItem {
  Vec3 position;
  float size;
  Color color;
  bool operator==(const ParticleItem&) const = default;
};

struct LineItem {
  Vec3 from, to;
  Color color;
  bool operator==(const LineItem&) const = default;
};

struct RenderList {
  bool hasCamera = false;  // without a main camera there is nothing to draw but the clear colour
  Mat4 view, projection;
  Vec3 eye;
  Color clearColor = Color::Black();  // the sky
  AirSettings air;
  std::vector<MeshItem> opaque;       // front to back
  std::vector<MeshItem> transparent;  // back to front, drawn after the opaque ones
  std::vector<LightItem> lights;
  std::vector<ParticleItem> particles;
  std::vector<LineItem> lines;
  // Same list, same picture: the window need not draw it again.
  bool operator==(const RenderList&) const = default;
};

// Fills `out` from the active, enabled renderers, lights, particle effects and debug lines. An opaque box
// that point lights reach is listed as pieces, each with only the lights near it.
void CollectRenderList(RenderList& out);

}  // namespace mm
