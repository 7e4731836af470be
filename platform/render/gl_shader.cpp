/*
 * Compiles and links shader pairs and owns the resulting GL program. Build puts the dialect's
 * header before both stages, compiles them in turn and links them; each failure path frees what
 * was made so far and returns an empty program with the log in `error`. A GlProgram holds one
 * name, where 0 means none, and moving it hands that name on.
 */
#include "platform/render/gl_shader.h"

#include <utility>

#include "platform/render/gl_api.h"

namespace mm {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram)
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // The length GL reports includes the terminating null, which the loop below strips along with
  // trailing newlines.
  std::string log(static_cast<size_t>(length > 0 ? length : 0), '\0');
  if (isProgram)
    glGetProgramInfoLog(object, length, nullptr, log.data());
  else
    glGetShaderInfoLog(object, length, nullptr, log.data());
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view name, std::string& error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  // The log belongs to the shader object, so it has to be read before the delete.
  error = std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex shader: " : " fragment shader: ") +
          InfoLog(shader, false);
  glDeleteShader(shader);
  return 0;
}

}  // namespace

std::string ShaderHeader(ShaderDialect dialect) {
  // The version directive must come first in the source. GLSL ES has no default float precision
  // for fragment shaders, hence the second line.
  if (dialect == ShaderDialect::Es300) return "#version 300 es\nprecision highp float;\n";
  return "#version 330 core\n";
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
  // Without this check a self-move would delete the program and then keep its dead name.
  if (this != &other) {
    if (id_) glDeleteProgram(id_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

GlProgram GlProgram::Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                           ShaderDialect dialect, std::string& error) {
  std::string header = ShaderHeader(dialect);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertex), name, error);
  if (!vs) return {};
  GLuint fs = Compile(GL_FRAGMENT_SHADER, header + std::string(fragment), name, error);
  if (!fs) {
    glDeleteShader(vs);
    return {};
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only flagged here; GL frees them when the program itself is deleted.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return GlProgram(program);
  error = std::string(name) + " link: " + InfoLog(program, true);
  glDeleteProgram(program);
  return {};
}

// Yields -1 for a name the linked program does not use, and the glUniform calls ignore that
// location.
int GlProgram::Uniform(const char* name) const { return glGetUniformLocation(id_, name); }

}  // namespace mm
