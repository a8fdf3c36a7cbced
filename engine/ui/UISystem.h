#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerDispatch.h"
#include "engine/ui/UIRenderer.h"

namespace engine {

// The UI's place in the loop: at the start of each frame, after the input layer, it hands this
// frame's fingers, mouse, keys and gamepad buttons to the controls (pointer events, then focus),
// so a press acts in the same frame's physics steps. At the render stage it builds the frame's
// picture of the UI, which the renderer then draws over the 3D view.
//
// Add it after the input system and before the renderer. One at a time.
class UISystem final : public EngineSystem {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The running instance, or null.
  static UISystem* Active();

  void BeginFrame() override;
  void Render() override;

  // Draws the UI in the frames `render` draws (the game's window, tests that look at pixels).
  void DrawOn(RenderSystem& render) { renderer_.DrawOn(render); }

  PointerDispatch& pointers() { return pointers_; }
  FocusNavigator& focus() { return focus_; }
  UIRenderer& renderer() { return renderer_; }

 private:
  PointerDispatch pointers_;
  FocusNavigator focus_;
  UIRenderer renderer_;
};

}  // namespace engine
