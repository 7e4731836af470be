/*
 * Draws a render list through OpenGL: a clear, the opaque meshes, the sky, the see-through meshes,
 * particles and lines. Init must succeed before Render, as it builds the shader programs, the
 * shapes' vertex arrays and the buffers refilled while drawing. Meshes are gathered into runs that
 * share shape, detail, mirroring and point lights; one upload holds the instance data of them all,
 * and each run is one instanced draw from its range. Small setters remember the GL state in state_
 * and skip calls that would change nothing, so the state they track has to change through them
 * while a frame is drawn.
 */
#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "platform/core/log.h"
#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"

namespace mm {
namespace {

// Locations 0 and 1 are the mesh vertex's position and normal, so the instance data takes 2 to 9.
constexpr GLuint kInstanceFirstLocation = 2;
// The model's four columns and the colour, then the normals' three columns.
constexpr GLuint kInstanceAttributes = 8;

// With a buffer bound, GL reads the pointer argument as a byte offset into that buffer.
void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

void SetColor3(int location, Color c, float scale = 1) { glUniform3f(location, c.r * scale, c.g * scale, c.b * scale); }

// Fog from 30 to 160 gives 1/130. The floor keeps an end at or before the start from dividing by
// zero or turning the sign: the fog then rises within a thousandth of a unit.
float FogScale(const GlEnvironment& env) { return 1.0f / std::max(env.fogEnd - env.fogStart, 0.001f); }

void SetFog(int location, const GlEnvironment& env) { glUniform2f(location, env.fogStart, FogScale(env)); }

Color Lighter(Color c, float t) { return Lerp(c, Color{0.86f, 0.9f, 0.95f}, t); }

// The first directional light is the sun; without one only the ambient light shows.
const LightItem* SunOf(const RenderList& list) {
  for (const LightItem& l : list.lights)
    if (l.type == LightType::Directional) return &l;
  return nullptr;
}

// The matrix is stored by columns, so a row is gathered across them. Rows 0 and 1 of the view are
// the camera's right and up in world space, which DrawParticles needs.
Vec3 ViewRow(const Mat4& view, int row) { return {view.m[0][row], view.m[1][row], view.m[2][row]}; }

// The sign of the determinant: a scale of (-1, 1, 1) gives -1 and mirrors, while (-1, -1, 1) gives
// 1 and is only a half turn. A flattened model gives 0 and counts as not mirrored.
bool Mirrors(const Mat4& m) {
  const Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
  return Dot(Cross(x, y), z) < 0;
}

// The inverse transpose of the 3x3 part, which turns normals as the model turns surfaces: the cofactors
// over the determinant.
void NormalMatrix(const Mat4& m, float out[9]) {
  const Vec3 x{m.m[0][0], m.m[0][1], m.m[0][2]}, y{m.m[1][0], m.m[1][1], m.m[1][2]}, z{m.m[2][0], m.m[2][1], m.m[2][2]};
  const Vec3 cx = Cross(y, z), cy = Cross(z, x), cz = Cross(x, y);
  const float det = Dot(x, cx);
  // A model flattened to no volume has no inverse; its normals become zero rather than infinite.
  // For a scale of (2, 1, 1) the determinant is 2 and the columns come out as (0.5, 0, 0), (0, 1,
  // 0) and (0, 0, 1).
  const float inv = det != 0 ? 1 / det : 0;
  // Its columns are the cofactor vectors: the rows of the inverse.
  const Vec3 columns[] = {cx * inv, cy * inv, cz * inv};
  for (int c = 0; c < 3; ++c) out[3 * c] = columns[c].x, out[3 * c + 1] = columns[c].y, out[3 * c + 2] = columns[c].z;
}

// Shapes with no open side: their back faces are always behind their front ones.
bool Closed(PrimitiveMesh mesh) { return mesh != PrimitiveMesh::Plane; }

}  // namespace

// Needs a current GL context. On false, `error` says why and the buffers and meshes have not been
// made.
bool GlRenderer::Init(ShaderDialect dialect, std::string& error) {
  dialect_ = dialect;
  // In the order of shaders::kAll: the two lists are matched by index, so a shader added or moved
  // there has to be added or moved here as well.
  GlProgram* programs[] = {&lit_, &sky_, &particle_, &line_};
  for (size_t i = 0; i < std::size(shaders::kAll); ++i) {
    const shaders::Source& s = *shaders::kAll[i];
    const std::string defines(s.defines);
    *programs[i] = GlProgram::Build(s.name, defines + std::string(s.vertex), defines + std::string(s.fragment), dialect, error);
    if (!programs[i]->valid()) return false;
  }
  litUniforms_ = LitUniforms(lit_);
  // The build with the most lights now, so that a fault in the source shows at once.
  if (!LitWithLights(shaders::kMaxPointLights).valid()) {
    error = "the lit shader with point lights did not build";
    return false;
  }
  CreateDynamicBuffers();
  CreateMeshes();
  return true;
}

// The GL context must still be current here, as these names belong to it.
GlRenderer::~GlRenderer() {
  for (auto& details : meshes_)
    for (Mesh& m : details) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
  unsigned buffers[] = {instanceVbo_, particleQuadVbo_, particleVbo_, lineVbo_};
  unsigned arrays[] = {particleVao_, lineVao_, skyVao_};
  glDeleteBuffers(4, buffers);
  glDeleteVertexArrays(3, arrays);
}

void GlRenderer::CreateDynamicBuffers() {
  glGenBuffers(1, &instanceVbo_);
  // Stays without attributes: the sky's draw reads no vertex data, but a core profile still needs
  // a vertex array bound to draw.
  glGenVertexArrays(1, &skyVao_);

  // A unit square around the particle's centre, in the order a triangle strip of four corners
  // takes.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
  glGenVertexArrays(1, &particleVao_);
  glBindVertexArray(particleVao_);
  glGenBuffers(1, &particleQuadVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleQuadVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &particleVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  // One ParticleItem per instance: its first four floats go to location 1 and the next four, from
  // byte 16, to location 2. ParticleItem is uploaded as it lies in memory, so a change to its
  // fields must be followed here.
  for (GLuint loc : {1u, 2u}) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleItem), Offset(loc == 1 ? 0 : 16));
    glVertexAttribDivisor(loc, 1);
  }

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  // Seven floats a vertex, three of position and four of colour, as DrawLines writes them.
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), Offset(3 * sizeof(float)));
  glBindVertexArray(0);
}

void GlRenderer::CreateMeshes() {
  // Counts through shape and detail together: k = 7 is shape 3 with detail 1. Both enums must
  // therefore number their values from 0 without gaps.
  for (int k = 0; k < kPrimitiveMeshCount * 2; ++k) {
    const auto shape = static_cast<PrimitiveMesh>(k / 2);
    const auto detail = static_cast<MeshDetail>(k % 2);
    MeshData data = BuildPrimitive(shape, detail);
    Mesh& m = meshes_[static_cast<size_t>(shape)][static_cast<size_t>(detail)];
    glGenVertexArrays(1, &m.vao);
    glBindVertexArray(m.vao);
    glGenBuffers(1, &m.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(sizeof(Vec3)));
    glGenBuffers(1, &m.ibo);
    // The vertex array remembers the index buffer bound while it is bound itself, so DrawRun need
    // not bind it again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data.indices.size());
    // Only switched on here, advancing once per instance. Where they read from differs with each
    // run, so DrawRun sets their pointers before it draws.
    for (GLuint loc = kInstanceFirstLocation; loc < kInstanceFirstLocation + kInstanceAttributes; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);
}

// Leaves `buffer` bound as the array buffer. `capacity` is the size in bytes last allocated for it
// and must be kept with that same buffer.
void GlRenderer::Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // At least doubling keeps a slowly growing scene from allocating every frame: from 1000 bytes,
    // a need of 1100 allocates 2000 and a need of 5000 allocates 5000. The old contents are
    // dropped, as the whole data is written again below.
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::UseProgram(unsigned program) {
  if (state_.program == program) return;
  glUseProgram(program);
  state_.program = program;
  ++stats_.stateChanges;
}

void GlRenderer::BindVertexArray(unsigned vao) {
  if (state_.vao == vao) return;
  glBindVertexArray(vao);
  state_.vao = vao;
  ++stats_.stateChanges;
}

// `current` is the remembered value in state_ that belongs to `capability`; passing another one's
// would make later calls skip wrongly.
void GlRenderer::SetCapability(int& current, unsigned capability, bool on) {
  if (current == static_cast<int>(on)) return;
  if (on)
    glEnable(capability);
  else
    glDisable(capability);
  current = on;
  ++stats_.stateChanges;
}

void GlRenderer::SetBlend(bool on) {
  // Checked here as well as in SetCapability, so that the blend function is set only when blending
  // goes from off to on.
  if (state_.blend == static_cast<int>(on)) return;
  SetCapability(state_.blend, GL_BLEND, on);
  if (on) glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void GlRenderer::SetDepthWrite(bool on) {
  if (state_.depthWrite == static_cast<int>(on)) return;
  glDepthMask(on ? GL_TRUE : GL_FALSE);
  state_.depthWrite = on;
  ++stats_.stateChanges;
}

// Only the opaque closed shapes: a plane is seen from both sides, and a see-through shape shows its far
// side through its near one.
void GlRenderer::SetCulling(PrimitiveMesh mesh, bool mirrored, bool opaque) {
  const bool cull = opaque && Closed(mesh);
  SetCapability(state_.cull, GL_CULL_FACE, cull);
  // The winding matters to culling only when culling is on, so it is left as it is until a culled
  // run needs the other one. A mirrored model turns its triangles' corners the other way round on
  // the screen, hence the two cases below.
  if (!cull || state_.mirroredFront == static_cast<int>(mirrored)) return;
  // The view looks along +Z, so a front face seen from outside runs clockwise on the screen.
  glFrontFace(mirrored ? GL_CCW : GL_CW);
  state_.mirroredFront = mirrored;
  ++stats_.stateChanges;
}

void GlRenderer::Render(const RenderList& list, const GlEnvironment& env, int width, int height) {
  stats_ = {};
  // What is remembered holds for one frame only, as GL may be used elsewhere in between.
  state_ = {};
  glViewport(0, 0, width, height);
  SetCapability(state_.cull, GL_CULL_FACE, false);
  // Must come before the clear: glClear leaves the depth buffer as it was while depth writing is
  // off.
  SetDepthWrite(true);
  Color bg = list.clearColor;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Without a camera the frame is just the clear colour.
  if (!list.hasCamera) return;
  Mat4 viewProj = list.projection * list.view;
  // A horizon with zero alpha counts as not set, and a paler background colour stands in: a red of
  // 0.5 becomes 0.5 + 0.75 * 0.36 = 0.77. The fog takes this same colour, so distant shapes fade
  // into the horizon.
  Sky sky{bg, env.horizon.a > 0 ? env.horizon : Lighter(bg, 0.75f)};
  SetCapability(state_.depthTest, GL_DEPTH_TEST, true);
  // Equal depth passes too, so that something drawn at the far plane still shows where the depth
  // buffer holds its cleared value.
  glDepthFunc(GL_LEQUAL);
  // The lights must be gathered before the meshes are prepared, since PrepareMeshes trims each
  // mesh's light mask to the number found here.
  PrepareLitFrame(list, viewProj, sky, env);
  PrepareMeshes(list);
  DrawMeshRuns(0, opaqueCount_, true);
  // Behind everything, on what the opaque meshes left uncovered: shading the whole screen first cost a
  // software renderer a sixth of its frame.
  DrawSky(viewProj, sky, env);
  if (opaqueCount_ < order_.size()) DrawMeshRuns(opaqueCount_, order_.size(), false);
  DrawParticles(list, viewProj, sky, env);
  DrawLines(list, viewProj);
  // Puts back plain settings for whoever uses GL next. The front face is set directly, past
  // state_, which the next frame clears anyway.
  SetDepthWrite(true);
  SetBlend(false);
  SetCapability(state_.depthTest, GL_DEPTH_TEST, false);
  SetCapability(state_.cull, GL_CULL_FACE, false);
  glFrontFace(GL_CCW);
  BindVertexArray(0);
}

void GlRenderer::DrawSky(const Mat4& viewProj, const Sky& sky, const GlEnvironment& env) {
  SetBlend(false);
  SetDepthWrite(false);
  SetCapability(state_.cull, GL_CULL_FACE, false);
  UseProgram(sky_.id());
  // The inverse takes a point on the screen back into the world, which gives the shader the
  // direction to colour.
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().Data());
  SetColor3(sky_.Uniform("uZenith"), sky.zenith);
  SetColor3(sky_.Uniform("uHorizon"), sky.horizon);
  SetColor3(sky_.Uniform("uGround"), env.ground);
  BindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

// The order must match the fields of Uniforms. The last two are used only for builds with point
// lights, as UseLights returns before them otherwise.
GlRenderer::Uniforms GlRenderer::LitUniforms(const GlProgram& p) {
  return {p.Uniform("uViewProj"),      p.Uniform("uCameraPos"), p.Uniform("uFogColor"),   p.Uniform("uFog"),
          p.Uniform("uSunDir"),        p.Uniform("uSunColor"),  p.Uniform("uSkyAmbient"), p.Uniform("uGroundAmbient"),
          p.Uniform("uLightPosRange"), p.Uniform("uLightColor")};
}

// The lit program for exactly `count` point lights, built the first time it is asked for and kept.
// `count` runs from 1 to kMaxPointLights and is stored at count - 1; none at all is lit_, not
// this.
const GlProgram& GlRenderer::LitWithLights(int count) {
  GlProgram& p = litLights_[static_cast<size_t>(count - 1)];
  if (p.valid()) return p;
  const shaders::Source& s = shaders::kLitPointLights;
  // The source's defines end where the number belongs, so the count and a line end complete them.
  const std::string defines = std::string(s.defines) + std::to_string(count) + "\n";
  std::string error;
  p = GlProgram::Build(s.name, defines + std::string(s.vertex), defines + std::string(s.fragment), dialect_, error);
  if (!p.valid()) Log::Error(error);
  litLightsUniforms_[static_cast<size_t>(count - 1)] = LitUniforms(p);
  return p;
}

void GlRenderer::PrepareLitFrame(const RenderList& list, const Mat4& viewProj, const Sky& sky,
                                 const GlEnvironment& env) {
  LitFrame& f = litFrame_;
  f.viewProj = viewProj;
  f.eye = list.eye;
  f.fogColor = sky.horizon;
  f.fogStart = env.fogStart;
  f.fogScale = FogScale(env);
  const LightItem* sun = SunOf(list);
  // Without a sun its colour is black, so the direction adds nothing but is still a valid unit
  // vector.
  f.sunDir = sun ? sun->direction.Normalized() : Vec3::Down();
  const float sunIntensity = sun ? sun->intensity : 0;
  const Color sunColor = sun ? sun->color : Color::Black();
  f.sunColor = {sunColor.r * sunIntensity, sunColor.g * sunIntensity, sunColor.b * sunIntensity};
  f.skyAmbient = env.skyAmbient;
  f.groundAmbient = env.groundAmbient;
  f.pointCount = 0;
  for (const LightItem& l : list.lights) {
    // Point lights are numbered as they come in the list, other kinds not counted, and those
    // beyond the limit are left out. Bit k of a mesh's light mask stands for the k-th one kept
    // here.
    if (l.type != LightType::Point || f.pointCount == shaders::kMaxPointLights) continue;
    float* pr = f.posRange + 4 * f.pointCount;
    pr[0] = l.position.x, pr[1] = l.position.y, pr[2] = l.position.z;
    // Stored as one over the range, so the shader can multiply; the floor keeps a range of zero
    // from dividing by zero.
    pr[3] = 1 / std::max(l.range, 1e-4f);
    float* c = f.colors + 3 * f.pointCount;
    c[0] = l.color.r * l.intensity, c[1] = l.color.g * l.intensity, c[2] = l.color.b * l.intensity;
    ++f.pointCount;
  }
  // No program has this frame's values yet.
  litFrameSet_ = 0;
}

// Selects the lit program for the number of bits set in `lights` and gives it those lights. Relies
// on PrepareLitFrame having filled litFrame_.
void GlRenderer::UseLights(std::uint32_t lights) {
  if (state_.lights == lights) return;
  state_.lights = lights;
  const LitFrame& f = litFrame_;
  int count = std::popcount(lights);
  // A build that failed (it cannot once the one with the most lights has built) draws without the lights.
  if (count && !LitWithLights(count).valid()) count = 0;
  const Uniforms& u = count ? litLightsUniforms_[static_cast<size_t>(count - 1)] : litUniforms_;
  UseProgram(count ? LitWithLights(count).id() : lit_.id());
  // Uniforms stay with their program, so the values shared by the whole frame are sent once to
  // each build, marked by the bit of its light count. Masks 0101 and 0011 both use the two-light
  // build: the second sends only its own lights.
  if (!(litFrameSet_ & (1u << count))) {
    litFrameSet_ |= 1u << count;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, f.viewProj.Data());
    glUniform3f(u.cameraPos, f.eye.x, f.eye.y, f.eye.z);
    SetColor3(u.fogColor, f.fogColor);
    glUniform2f(u.fog, f.fogStart, f.fogScale);
    glUniform3f(u.sunDir, f.sunDir.x, f.sunDir.y, f.sunDir.z);
    SetColor3(u.sunColor, f.sunColor);
    SetColor3(u.skyAmbient, f.skyAmbient);
    SetColor3(u.groundAmbient, f.groundAmbient);
  }
  if (!count) return;
  // The chosen lights in the frame's order, so that each pixel sums the same terms as with them all.
  float posRange[4 * shaders::kMaxPointLights], colors[3 * shaders::kMaxPointLights];
  // Packs the chosen lights together: mask 0101 puts lights 0 and 2 in places 0 and 1, so n ends
  // equal to `count`.
  int n = 0;
  for (int k = 0; k < f.pointCount; ++k) {
    if (!(lights & (1u << k))) continue;
    std::memcpy(posRange + 4 * n, f.posRange + 4 * k, 4 * sizeof(float));
    std::memcpy(colors + 3 * n, f.colors + 3 * k, 3 * sizeof(float));
    ++n;
  }
  glUniform4fv(u.lightPosRange, count, posRange);
  glUniform3fv(u.lightColor, count, colors);
  ++stats_.stateChanges;
}

// Fills order_ and instances_ index for index, opaque meshes first. order_ points into `list`,
// which must stay unchanged until the last run is drawn.
void GlRenderer::PrepareMeshes(const RenderList& list) {
  order_.clear();
  // One bit for each light kept: three lights give 111. Bits of lights left out are cleared, so
  // UseLights never counts a light it has no values for.
  const std::uint32_t frameLights = (1u << litFrame_.pointCount) - 1;
  for (const MeshItem& m : list.opaque) order_.push_back({&m, Mirrors(m.world), m.lights & frameLights});
  // Grouped by shape, detail and lights for batching; within a group they stay front to back, which saves
  // shading.
  std::stable_sort(order_.begin(), order_.end(), [](const Drawn& a, const Drawn& b) {
    if (a.item->mesh != b.item->mesh) return a.item->mesh < b.item->mesh;
    if (a.item->detail != b.item->detail) return a.item->detail < b.item->detail;
    // Mirrored models need the other front face, so keeping them together saves switching back and
    // forth.
    if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
    return a.lights < b.lights;
  });
  opaqueCount_ = order_.size();
  // Added after the sort and left in the list's order, because blending depends on what is drawn
  // first.
  for (const MeshItem& m : list.transparent) order_.push_back({&m, Mirrors(m.world), m.lights & frameLights});
  instances_.resize(order_.size());
  for (size_t k = 0; k < order_.size(); ++k) {
    // The instance's fields are copied as plain floats: the matrix by columns, the colour as its
    // four channels.
    std::memcpy(instances_[k].model, order_[k].item->world.Data(), sizeof(instances_[k].model));
    std::memcpy(instances_[k].color, &order_[k].item->color, sizeof(instances_[k].color));
    NormalMatrix(order_[k].item->world, instances_[k].normal);
  }
  if (!order_.empty()) Upload(instanceVbo_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(Instance));
}

// See-through ones blend and leave the depth buffer alone.
void GlRenderer::DrawMeshRuns(size_t begin, size_t end, bool opaque) {
  SetBlend(!opaque);
  SetDepthWrite(opaque);
  state_.lights = kNoLights;  // the sky's program may have come in between
  for (size_t start = begin; start < end;) {
    const Drawn& first = order_[start];
    size_t stop = start + 1;
    while (stop < end && order_[stop].item->mesh == first.item->mesh &&
           order_[stop].item->detail == first.item->detail && order_[stop].mirrored == first.mirrored &&
           order_[stop].lights == first.lights)
      ++stop;
    UseLights(first.lights);
    SetCulling(first.item->mesh, first.mirrored, opaque);
    DrawRun(first.item->mesh, first.item->detail, start, stop - start);
    start = stop;
  }
}

void GlRenderer::DrawRun(PrimitiveMesh shape, MeshDetail detail, size_t first, size_t count) {
  const Mesh& mesh = meshes_[static_cast<size_t>(shape)][static_cast<size_t>(detail)];
  BindVertexArray(mesh.vao);
  // The attribute pointers below take whichever array buffer is bound when they are set, and
  // binding the vertex array does not bind it.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  ++stats_.stateChanges;  // the run's range of the instance buffer
  // An instanced draw starts at instance 0, so the run is reached by moving the pointers past the
  // instances before it.
  size_t base = first * sizeof(Instance);
  // Four model columns, then the colour as the fifth at byte 64: the colour has to follow the
  // model directly in Instance.
  for (GLuint col = 0; col < 5; ++col)
    glVertexAttribPointer(kInstanceFirstLocation + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(base + col * 4 * sizeof(float)));
  for (GLuint col = 0; col < 3; ++col)
    glVertexAttribPointer(kInstanceFirstLocation + 5 + col, 3, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(base + offsetof(Instance, normal) + col * 3 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(count);
}

void GlRenderer::DrawParticles(const RenderList& list, const Mat4& viewProj, const Sky& sky, const GlEnvironment& env) {
  if (list.particles.empty()) return;
  Upload(particleVbo_, particleCapacity_, list.particles.data(), list.particles.size() * sizeof(ParticleItem));
  UseProgram(particle_.id());
  glUniformMatrix4fv(particle_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.Data());
  // The camera's own axes span each square, so particles face the viewer.
  Vec3 right = ViewRow(list.view, 0), up = ViewRow(list.view, 1);
  glUniform3f(particle_.Uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(particle_.Uniform("uCameraUp"), up.x, up.y, up.z);
  glUniform3f(particle_.Uniform("uCameraPos"), list.eye.x, list.eye.y, list.eye.z);
  SetColor3(particle_.Uniform("uFogColor"), sky.horizon);
  SetFog(particle_.Uniform("uFog"), env);
  SetBlend(true);
  // Still tested against depth, so meshes in front hide particles, but particles do not hide one
  // another.
  SetDepthWrite(false);
  BindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(list.particles.size()));
  ++stats_.drawCalls;
}

void GlRenderer::DrawLines(const RenderList& list, const Mat4& viewProj) {
  if (list.lines.empty()) return;
  // Keeps its memory from frame to frame, so a steady number of lines allocates nothing.
  lineVertices_.clear();
  for (const LineItem& l : list.lines)
    for (Vec3 p : {l.from, l.to})
      lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  Upload(lineVbo_, lineCapacity_, lineVertices_.data(), lineVertices_.size() * sizeof(float));
  UseProgram(line_.id());
  glUniformMatrix4fv(line_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.Data());
  SetBlend(true);
  SetDepthWrite(true);
  BindVertexArray(lineVao_);
  // Seven floats a vertex: two lines make 28 floats and so 4 vertices.
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
  ++stats_.drawCalls;
}

}  // namespace mm
