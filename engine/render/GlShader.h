#pragma once
// One linked GLSL ES 3.00 program; compile and link errors are logged with the shader's name.
#include <string>

namespace eng {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  unsigned Program() const { return program_; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned program_ = 0;
};

}  // namespace eng
