#pragma once
// Shader programs. Sources are written once in the common subset of GLSL 3.30 and GLSL ES 3.00; the
// dialect only decides the header, so the desktop and the phone build run the same text.
#include <string>
#include <string_view>

namespace mm {

enum class ShaderDialect { Desktop330, Es300 };

std::string ShaderHeader(ShaderDialect dialect);

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  GlProgram(GlProgram&& other) noexcept;
  GlProgram& operator=(GlProgram&& other) noexcept;
  ~GlProgram();

  // Compiles and links; on failure returns an empty program and puts the compiler's log in `error`,
  // prefixed by `name` and the stage.
  static GlProgram Build(std::string_view name, std::string_view vertex, std::string_view fragment,
                         ShaderDialect dialect, std::string& error);

  bool valid() const { return id_ != 0; }
  unsigned id() const { return id_; }
  int Uniform(const char* name) const;

 private:
  explicit GlProgram(unsigned id) : id_(id) {}
  unsigned id_ = 0;
};

}  // namespace mm
