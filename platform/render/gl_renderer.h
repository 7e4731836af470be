#pragma once
// Draws the render model's list for a frame: opaque meshes batched by shape (one instanced draw per
// shape, the back faces of closed shapes culled), then the sky from the camera's background colour
// where they left the screen empty, see-through meshes back to front, particles, then debug lines.
// Needs a current GL 3.3 core or GLES 3.0 context for its whole life.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/gl_primitives.h"
#include "platform/render/gl_shader.h"
#include "platform/render/gl_shaders.h"
#include "platform/render/render_list.h"

namespace mm {

using GlEnvironment = AirSettings;

class GlRenderer {
 public:
  struct Stats {
    int drawCalls = 0;
    int instances = 0;
    // Programs, vertex arrays and instance ranges bound, capabilities and depth writes switched.
    int stateChanges = 0;
  };

  // Returns false (with the reason in `error`) when a shader does not build.
  bool Init(ShaderDialect dialect, std::string& error);
  ~GlRenderer();

  void Render(const RenderList& list, const GlEnvironment& environment, int width, int height);
  const Stats& stats() const { return stats_; }

 private:
  struct Mesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Instance {
    float model[16];
    float color[4];
    float normal[9];  // the inverse transpose of the model's 3x3 part, by columns
  };
  struct Uniforms {
    int viewProj, cameraPos, fogColor, fog, sunDir, sunColor, skyAmbient, groundAmbient, lightPosRange, lightColor;
  };
  struct Sky {
    Color zenith, horizon;
  };

  // The GL state the frame has set, so that a draw changes only what differs; unknown at a frame's start
  // (the UI drawer and the screenshot change it in between).
  struct State {
    unsigned program = ~0u, vao = ~0u;
    int depthTest = -1, blend = -1, depthWrite = -1, cull = -1, mirroredFront = -1;
    std::uint32_t lights = kNoLights;  // the point lights the lit shader in use has
  };
  static constexpr std::uint32_t kNoLights = ~0u;
  // A mesh as drawn: mirrored by its transform (its triangles then turn the other way on the screen), and
  // the frame's point lights that reach it.
  struct Drawn {
    const MeshItem* item;
    bool mirrored;
    std::uint32_t lights;
  };
  // What every build of the lit shader is given for the frame.
  struct LitFrame {
    Mat4 viewProj;
    Vec3 eye, sunDir;
    Color fogColor, sunColor, skyAmbient, groundAmbient;
    float fogStart = 0, fogScale = 0;
    // Each light's position with one over its range, and its colour times its intensity.
    float posRange[4 * shaders::kMaxPointLights];
    float colors[3 * shaders::kMaxPointLights];
    int pointCount = 0;
  };
  void UseProgram(unsigned program);
  void BindVertexArray(unsigned vao);
  void SetCapability(int& current, unsigned capability, bool on);
  void SetBlend(bool on);
  void SetDepthWrite(bool on);
  void SetCulling(PrimitiveMesh mesh, bool mirrored, bool opaque);

  void CreateMeshes();
  void CreateDynamicBuffers();
  void DrawSky(const Mat4& viewProj, const Sky& sky, const GlEnvironment& env);
  static Uniforms LitUniforms(const GlProgram& program);
  // The build of the lit shader for that many point lights (1 to kMaxPointLights), built the first time.
  const GlProgram& LitWithLights(int count);
  void PrepareLitFrame(const RenderList& list, const Mat4& viewProj, const Sky& sky, const GlEnvironment& env);
  // The build of the lit shader for just these of the frame's point lights, given them.
  void UseLights(std::uint32_t lights);
  // Uploads every mesh's instance; opaque ones come first in order_, `opaqueCount` of them.
  void PrepareMeshes(const RenderList& list);
  // One call for each run of one shape, detail, facing and set of lights.
  void DrawMeshRuns(size_t begin, size_t end, bool opaque);
  void DrawRun(PrimitiveMesh mesh, MeshDetail detail, size_t first, size_t count);
  void DrawParticles(const RenderList& list, const Mat4& viewProj, const Sky& sky, const GlEnvironment& env);
  void DrawLines(const RenderList& list, const Mat4& viewProj);
  // Uploads `bytes` into a stream buffer, growing it when needed.
  static void Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes);

  GlProgram lit_, sky_, particle_, line_;
  Uniforms litUniforms_{};
  std::array<GlProgram, shaders::kMaxPointLights> litLights_;  // by the number of lights less one
  std::array<Uniforms, shaders::kMaxPointLights> litLightsUniforms_{};
  ShaderDialect dialect_ = ShaderDialect::Desktop330;
  std::array<std::array<Mesh, 2>, kPrimitiveMeshCount> meshes_{};  // in full, coarse
  unsigned instanceVbo_ = 0, particleVao_ = 0, particleQuadVbo_ = 0, particleVbo_ = 0, lineVao_ = 0,
           lineVbo_ = 0, skyVao_ = 0;
  size_t instanceCapacity_ = 0, particleCapacity_ = 0, lineCapacity_ = 0;
  std::vector<Drawn> order_;  // opaque ones grouped by shape, then the see-through ones
  size_t opaqueCount_ = 0;
  LitFrame litFrame_;
  std::uint32_t litFrameSet_ = 0;  // a bit for each build (by its number of lights) given litFrame_
  std::vector<Instance> instances_;
  std::vector<float> lineVertices_;
  Stats stats_;
  State state_;
};

}  // namespace mm
