/*
 * Builds one GL program from a vertex and a fragment source: both stages are compiled, then
 * attached and linked, and a failure at either step is logged and returns false. Looking up
 * uniforms or using the program makes sense only after a successful build. The GL calls need a
 * current context, the destructor's included.
 */
#include "engine/render/GlShader.h"

#include <GLES3/gl3.h>

#include <vector>

#include "engine/scene/Log.h"

namespace eng {

namespace {

GLuint Compile(const char* name, GLenum type, const char* source) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // At least one byte is kept, so log.data() is an empty string when the driver gives no text.
    std::vector<char> log(static_cast<std::size_t>(len > 1 ? len : 1));
    glGetShaderInfoLog(s, len, nullptr, log.data());
    Log::Error(std::string("Shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log.data());
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlShader::~GlShader() {
  if (program_) glDeleteProgram(program_);
}

bool GlShader::Build(const char* name, const char* vs, const char* fs) {
  GLuint v = Compile(name, GL_VERTEX_SHADER, vs);
  GLuint f = Compile(name, GL_FRAGMENT_SHADER, fs);
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // A shader deleted while attached is only marked; GL keeps it until the program goes.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Error(std::string("Shader ") + name + " does not link: " + log);
    glDeleteProgram(program_);
    // Zeroed so the destructor does not delete it again.
    program_ = 0;
    return false;
  }
  return true;
}

int GlShader::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

void GlShader::Use() const { glUseProgram(program_); }

}  // namespace eng
