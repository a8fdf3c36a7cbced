#pragma once

#include "engine/core/EngineSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/PointerDispatch.h"

namespace engine {

// The UI's place in the loop: at the start of each frame, after the input layer, it hands this
// frame's fingers, mouse, keys and gamepad buttons to the controls (pointer events, then focus),
// so a press acts in the same frame's physics steps.
//
// Add it after the input system. One at a time.
class UISystem final : public EngineSystem {
 public:
  UISystem();
  ~UISystem() override;
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  // The running instance, or null.
  static UISystem* Active();

  void BeginFrame() override;

  PointerDispatch& pointers() { return pointers_; }
  FocusNavigator& focus() { return focus_; }

 private:
  PointerDispatch pointers_;
  FocusNavigator focus_;
};

}  // namespace engine
