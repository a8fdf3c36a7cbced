#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// A linked vertex and fragment shader. Sources are written without a version line; it is
// prepended for the context at hand ("#version 330 core" or "#version 300 es"), so every shader
// must stay within GLSL ES 3.00.
class ShaderProgram {
 public:
  // Null with the compiler's or linker's message in `error`.
  static std::unique_ptr<ShaderProgram> Build(std::string_view name, std::string_view vertex,
                                               std::string_view fragment, bool gles, std::string& error);
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // -1 for a uniform the program does not use.
  int Uniform(const char* name) const;
  // Reads the uniform block `name` from the buffer bound at `binding`; false when the program has
  // no such block.
  bool BindUniformBlock(const char* name, unsigned binding) const;

 private:
  ShaderProgram(unsigned program, uint64_t generation) : program_(program), generation_(generation) {}

  unsigned program_;
  uint64_t generation_;
};

}  // namespace engine
