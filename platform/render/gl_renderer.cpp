#include "platform/render/gl_renderer.h"

#include <algorithm>
#include <cstring>

#include "platform/render/gl_api.h"
#include "platform/render/gl_shaders.h"

namespace mm {
namespace {

constexpr GLuint kInstanceFirstLocation = 2;

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

void SetColor3(int location, Color c, float scale = 1) { glUniform3f(location, c.r * scale, c.g * scale, c.b * scale); }

Mat4 ViewOf(const GlCamera& camera) { return Mat4::TRS(camera.position, camera.rotation, Vec3::One()).Inverse(); }

Mat4 ProjectionOf(const GlCamera& camera, int width, int height) {
  float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  return Mat4::Perspective(camera.fieldOfView, aspect, camera.nearPlane, camera.farPlane);
}

}  // namespace

bool GlRenderer::Init(ShaderDialect dialect, std::string& error) {
  GlProgram* programs[] = {&lit_, &sky_, &particle_, &line_};
  for (size_t i = 0; i < std::size(shaders::kAll); ++i) {
    const shaders::Source& s = *shaders::kAll[i];
    *programs[i] = GlProgram::Build(s.name, s.vertex, s.fragment, dialect, error);
    if (!programs[i]->valid()) return false;
  }
  litUniforms_ = {lit_.Uniform("uViewProj"),      lit_.Uniform("uCameraPos"),     lit_.Uniform("uFogColor"),
                  lit_.Uniform("uFogRange"),      lit_.Uniform("uSunDir"),        lit_.Uniform("uSunColor"),
                  lit_.Uniform("uSkyAmbient"),    lit_.Uniform("uGroundAmbient"), lit_.Uniform("uLightCount"),
                  lit_.Uniform("uLightPosRange"), lit_.Uniform("uLightColor")};
  CreateDynamicBuffers();
  CreateMeshes();
  return true;
}

GlRenderer::~GlRenderer() {
  for (Mesh& m : meshes_) {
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
  glGenVertexArrays(1, &skyVao_);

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
  for (GLuint loc : {1u, 2u}) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, sizeof(GlParticle), Offset(loc == 1 ? 0 : 16));
    glVertexAttribDivisor(loc, 1);
  }

  glGenVertexArrays(1, &lineVao_);
  glBindVertexArray(lineVao_);
  glGenBuffers(1, &lineVbo_);
  glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float), Offset(3 * sizeof(float)));
  glBindVertexArray(0);
}

void GlRenderer::CreateMeshes() {
  for (int i = 0; i < kPrimitiveShapeCount; ++i) {
    MeshData data = BuildPrimitive(static_cast<PrimitiveShape>(i));
    Mesh& m = meshes_[static_cast<size_t>(i)];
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    m.indexCount = static_cast<int>(data.indices.size());
    for (GLuint loc = kInstanceFirstLocation; loc < kInstanceFirstLocation + 5; ++loc) {
      glEnableVertexAttribArray(loc);
      glVertexAttribDivisor(loc, 1);
    }
  }
  glBindVertexArray(0);
}

void GlRenderer::Upload(unsigned buffer, size_t& capacity, const void* data, size_t bytes) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

void GlRenderer::Render(const GlFrame& frame, int width, int height) {
  stats_ = {};
  glViewport(0, 0, width, height);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Mat4 viewProj = ProjectionOf(frame.camera, width, height) * ViewOf(frame.camera);
  DrawSky(frame, viewProj);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  SetLitUniforms(frame, viewProj);
  DrawItems(frame);
  DrawParticles(frame, viewProj);
  DrawLines(frame, viewProj);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void GlRenderer::DrawSky(const GlFrame& frame, const Mat4& viewProj) {
  const GlEnvironment& env = frame.environment;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glUseProgram(sky_.id());
  glUniformMatrix4fv(sky_.Uniform("uInvViewProj"), 1, GL_FALSE, viewProj.Inverse().Data());
  SetColor3(sky_.Uniform("uZenith"), env.zenith);
  SetColor3(sky_.Uniform("uHorizon"), env.horizon);
  SetColor3(sky_.Uniform("uGround"), env.ground);
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
}

void GlRenderer::SetLitUniforms(const GlFrame& frame, const Mat4& viewProj) {
  const GlEnvironment& env = frame.environment;
  const Uniforms& u = litUniforms_;
  glUseProgram(lit_.id());
  glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, viewProj.Data());
  Vec3 cam = frame.camera.position, sun = env.sunDirection.Normalized();
  glUniform3f(u.cameraPos, cam.x, cam.y, cam.z);
  SetColor3(u.fogColor, env.horizon);
  glUniform2f(u.fogRange, env.fogStart, env.fogEnd);
  glUniform3f(u.sunDir, sun.x, sun.y, sun.z);
  SetColor3(u.sunColor, env.sunColor, env.sunIntensity);
  SetColor3(u.skyAmbient, env.skyAmbient);
  SetColor3(u.groundAmbient, env.groundAmbient);
  int count = static_cast<int>(std::min<size_t>(frame.pointLights.size(), shaders::kMaxPointLights));
  float posRange[4 * shaders::kMaxPointLights], colors[3 * shaders::kMaxPointLights];
  for (int i = 0; i < count; ++i) {
    const GlPointLight& l = frame.pointLights[static_cast<size_t>(i)];
    float* pr = posRange + 4 * i;
    pr[0] = l.position.x, pr[1] = l.position.y, pr[2] = l.position.z, pr[3] = l.range;
    float* c = colors + 3 * i;
    c[0] = l.color.r * l.intensity, c[1] = l.color.g * l.intensity, c[2] = l.color.b * l.intensity;
  }
  glUniform1i(u.lightCount, count);
  if (count) {
    glUniform4fv(u.lightPosRange, count, posRange);
    glUniform3fv(u.lightColor, count, colors);
  }
}

void GlRenderer::SortItems(const GlFrame& frame) {
  const auto& items = frame.items;
  order_.resize(items.size());
  depth_.resize(items.size());
  Vec3 cam = frame.camera.position;
  for (std::uint32_t i = 0; i < items.size(); ++i) {
    order_[i] = i;
    const Mat4& m = items[i].model;
    depth_[i] = (Vec3{m.m[3][0], m.m[3][1], m.m[3][2]} - cam).SqrLength();
  }
  auto transparentBegin = std::stable_partition(order_.begin(), order_.end(),
                                                [&](std::uint32_t i) { return items[i].color.a >= 1; });
  opaqueCount_ = static_cast<size_t>(transparentBegin - order_.begin());
  std::sort(order_.begin(), transparentBegin,
            [&](std::uint32_t a, std::uint32_t b) { return items[a].shape < items[b].shape; });
  std::sort(transparentBegin, order_.end(), [&](std::uint32_t a, std::uint32_t b) { return depth_[a] > depth_[b]; });
}

void GlRenderer::DrawItems(const GlFrame& frame) {
  if (frame.items.empty()) return;
  SortItems(frame);
  instances_.resize(order_.size());
  for (size_t k = 0; k < order_.size(); ++k) {
    const GlDrawItem& item = frame.items[order_[k]];
    std::memcpy(instances_[k].model, item.model.Data(), sizeof(instances_[k].model));
    std::memcpy(instances_[k].color, &item.color, sizeof(instances_[k].color));
  }
  Upload(instanceVbo_, instanceCapacity_, instances_.data(), instances_.size() * sizeof(Instance));
  glDisable(GL_BLEND);
  for (size_t start = 0; start < order_.size();) {
    if (start == opaqueCount_) {  // see-through ones blend and leave the depth buffer alone
      glEnable(GL_BLEND);
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    }
    PrimitiveShape shape = frame.items[order_[start]].shape;
    size_t end = start + 1;
    size_t passEnd = start < opaqueCount_ ? opaqueCount_ : order_.size();
    while (end < passEnd && frame.items[order_[end]].shape == shape) ++end;
    DrawRun(shape, start, end - start);
    start = end;
  }
}

void GlRenderer::DrawRun(PrimitiveShape shape, size_t first, size_t count) {
  const Mesh& mesh = meshes_[static_cast<size_t>(shape)];
  glBindVertexArray(mesh.vao);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  size_t base = first * sizeof(Instance);
  for (GLuint col = 0; col < 5; ++col)
    glVertexAttribPointer(kInstanceFirstLocation + col, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                          Offset(base + col * 4 * sizeof(float)));
  glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, static_cast<GLsizei>(count));
  ++stats_.drawCalls;
  stats_.instances += static_cast<int>(count);
}

void GlRenderer::DrawParticles(const GlFrame& frame, const Mat4& viewProj) {
  if (frame.particles.empty()) return;
  Upload(particleVbo_, particleCapacity_, frame.particles.data(), frame.particles.size() * sizeof(GlParticle));
  glUseProgram(particle_.id());
  glUniformMatrix4fv(particle_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.Data());
  Vec3 right = frame.camera.rotation * Vec3::Right(), up = frame.camera.rotation * Vec3::Up();
  Vec3 cam = frame.camera.position;
  glUniform3f(particle_.Uniform("uCameraRight"), right.x, right.y, right.z);
  glUniform3f(particle_.Uniform("uCameraUp"), up.x, up.y, up.z);
  glUniform3f(particle_.Uniform("uCameraPos"), cam.x, cam.y, cam.z);
  SetColor3(particle_.Uniform("uFogColor"), frame.environment.horizon);
  glUniform2f(particle_.Uniform("uFogRange"), frame.environment.fogStart, frame.environment.fogEnd);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glBindVertexArray(particleVao_);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
  ++stats_.drawCalls;
}

void GlRenderer::DrawLines(const GlFrame& frame, const Mat4& viewProj) {
  if (frame.lines.empty()) return;
  lineVertices_.clear();
  for (const GlLine& l : frame.lines)
    for (Vec3 p : {l.from, l.to})
      lineVertices_.insert(lineVertices_.end(), {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
  Upload(lineVbo_, lineCapacity_, lineVertices_.data(), lineVertices_.size() * sizeof(float));
  glUseProgram(line_.id());
  glUniformMatrix4fv(line_.Uniform("uViewProj"), 1, GL_FALSE, viewProj.Data());
  glEnable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(lineVao_);
  glDrawArrays(GL_LINES, 0, static_cast<GLsizei>(lineVertices_.size() / 7));
  ++stats_.drawCalls;
}

}  // namespace mm
