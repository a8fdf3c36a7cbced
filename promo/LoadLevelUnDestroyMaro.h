#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Keeps the promotion overlay's node alive across scene loads, one copy per run: the copy a
// later load of its scene brings removes itself, with what it carries.
class LoadLevelUnDestroyMaro final : public engine::Component {
 public:
  static inline engine::Handle<engine::GameObject> Instance;

 protected:
  void Awake() override;
};
