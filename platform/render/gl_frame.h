#pragma once
// What the GL renderer draws in one frame: filled from the scene's render components each frame into
// vectors that keep their capacity, so a steady scene allocates nothing.
#include <vector>

#include "platform/core/math.h"
#include "platform/render/gl_primitives.h"

namespace mm {

struct GlCamera {
  Vec3 position;
  Quat rotation;
  float fieldOfView = 60;  // vertical, degrees
  float nearPlane = 0.3f;
  float farPlane = 1000;
};

struct GlEnvironment {
  Vec3 sunDirection = Vec3{0.4f, -0.8f, 0.45f}.Normalized();  // the way the light travels
  Color sunColor{1.0f, 0.95f, 0.85f};
  float sunIntensity = 1;
  Color skyAmbient{0.45f, 0.5f, 0.6f};
  Color groundAmbient{0.25f, 0.22f, 0.2f};
  Color zenith{0.22f, 0.45f, 0.8f};
  Color horizon{0.75f, 0.82f, 0.9f};
  Color ground{0.35f, 0.33f, 0.3f};
  float fogStart = 30;
  float fogEnd = 160;
};

struct GlDrawItem {
  PrimitiveShape shape;
  Mat4 model;
  Color color;  // alpha below 1 draws it see-through, after everything opaque
};

struct GlPointLight {
  Vec3 position;
  Color color;
  float intensity = 1;
  float range = 10;
};

struct GlParticle {
  Vec3 position;
  float size;
  Color color;
};

struct GlLine {
  Vec3 from, to;
  Color color;
};

struct GlFrame {
  GlCamera camera;
  GlEnvironment environment;
  std::vector<GlDrawItem> items;
  std::vector<GlPointLight> pointLights;  // the first eight light the scene
  std::vector<GlParticle> particles;
  std::vector<GlLine> lines;

  // Empties the lists and keeps their memory.
  void Clear();
};

}  // namespace mm
