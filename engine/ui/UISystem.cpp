/*
 * Passes each frame's stages on to the pointer dispatch, the focus navigator and the renderer, and
 * keeps a file-wide pointer to the current instance.
 */
#include "engine/ui/UISystem.h"

#include <cassert>

namespace engine {
namespace {

UISystem* active = nullptr;

}  // namespace

UISystem::UISystem() {
  assert(!active && "one UI system at a time");
  active = this;
}

UISystem::~UISystem() {
  if (active == this) active = nullptr;
}

UISystem* UISystem::Active() { return active; }

void UISystem::BeginFrame() {
  pointers_.Process();
  focus_.Process();
}

void UISystem::Render() { renderer_.BuildFrame(); }

}  // namespace engine
