#pragma once

#include "engine/core/Component.h"

namespace engine {

// Fades, and stops pointers and focus, for a whole subtree. Nested groups multiply their alpha and
// either one can switch input off.
class CanvasGroup final : public Component {
 public:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;

  // What reaches an object from every enabled group at or above it.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect EffectOn(const GameObject& object);
};

}  // namespace engine
