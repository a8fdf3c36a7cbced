/*
 * Compiles two shader stages, links them and wraps the program in an object that remembers the
 * context generation it was made in. Build needs a current context; on failure it deletes the GL
 * objects it made and puts the program's name before the message.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include "engine/render/GlApi.h"

namespace engine {
namespace {

GLuint Compile(GLenum stage, std::string_view source, bool gles, std::string& error) {
  const std::string header = gles ? "#version 300 es\n" : "#version 330 core\n";
  // GLSL ES fragment shaders have no default float precision, so one is declared here; desktop
  // GLSL accepts the line without effect. The two added lines shift the line numbers in compiler
  // messages by two.
  const std::string text = header + "precision highp float;\n" + std::string(source);
  const GLchar* pointer = text.c_str();
  const GLuint shader = gl::CreateShader(stage);
  gl::ShaderSource(shader, 1, &pointer, nullptr);
  gl::CompileShader(shader);
  GLint ok = GL_FALSE;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  gl::GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length includes the terminator and is 0 without a log; one zeroed character then
  // still reads as an empty string.
  std::vector<GLchar> log(static_cast<size_t>(length > 1 ? length : 1));
  gl::GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
  gl::DeleteShader(shader);
  return 0;
}

}  // namespace

std::unique_ptr<ShaderProgram> ShaderProgram::Build(std::string_view name, std::string_view vertex,
                                                    std::string_view fragment, bool gles, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertex, gles, error);
  if (!vs) {
    error = std::string(name) + ": " + error;
    return nullptr;
  }
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, gles, error);
  if (!fs) {
    gl::DeleteShader(vs);
    error = std::string(name) + ": " + error;
    return nullptr;
  }
  const GLuint program = gl::CreateProgram();
  gl::AttachShader(program, vs);
  gl::AttachShader(program, fs);
  gl::LinkProgram(program);
  gl::DeleteShader(vs);  // freed with the program
  gl::DeleteShader(fs);
  GLint ok = GL_FALSE;
  gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    GLint length = 0;
    gl::GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<GLchar> log(static_cast<size_t>(length > 1 ? length : 1));
    gl::GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
    error = std::string(name) + ": link: " + log.data();
    // The shaders are still attached and already marked for deletion, so this frees them as well.
    gl::DeleteProgram(program);
    return nullptr;
  }
  return std::unique_ptr<ShaderProgram>(new ShaderProgram(program, gl::ContextGeneration()));
}

ShaderProgram::~ShaderProgram() {
  // A new context may hand out the same number again, so deleting a name from an earlier one could
  // destroy an unrelated program.
  if (generation_ == gl::ContextGeneration()) gl::DeleteProgram(program_);
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Uniform(const char* name) const { return gl::GetUniformLocation(program_, name); }

bool ShaderProgram::BindUniformBlock(const char* name, unsigned binding) const {
  const GLuint block = gl::GetUniformBlockIndex(program_, name);
  if (block == GL_INVALID_INDEX) return false;
  // The binding is stored in the program, so this works without calling Use first.
  gl::UniformBlockBinding(program_, block, binding);
  return true;
}

}  // namespace engine
