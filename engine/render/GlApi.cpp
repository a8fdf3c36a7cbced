/*
 * Defines the GL function pointers, fills them by name through SDL, and numbers contexts so that
 * GPU objects can tell whether theirs still lives. The pointers are null until Load fills them, so
 * GL calls must wait for it to succeed.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

namespace engine::gl {

#define LU_GL_DEFINE(type, name) type name = nullptr;
LU_GL_FUNCTIONS(LU_GL_DEFINE)
#undef LU_GL_DEFINE

namespace {
uint64_t lastGeneration = 0;
uint64_t liveGeneration = 0;
}  // namespace

bool Load(std::string& missing) {
#define LU_GL_LOAD(type, name)                                                  \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));            \
  if (!name) {                                                                  \
    missing = "gl" #name;                                                       \
    return false;                                                               \
  }
  LU_GL_FUNCTIONS(LU_GL_LOAD)
#undef LU_GL_LOAD
  return true;
}

uint64_t ContextGeneration() { return liveGeneration; }
// The counter is not reset by EndContext, so a new context cannot match objects made in an earlier
// one.
void BeginContext() { liveGeneration = ++lastGeneration; }
void EndContext() { liveGeneration = 0; }

GLenum TakeError() {
  const GLenum first = GetError();
  // A lost context keeps reporting; a bounded drain never spins.
  for (int i = 0; i < 16 && GetError() != GL_NO_ERROR; ++i) {
  }
  return first;
}

}  // namespace engine::gl
