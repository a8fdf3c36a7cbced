#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Keeps its object alive across scene loads, one copy per process: a later copy removes itself.
class LoadLevelUnDestroy final : public engine::Component {
 protected:
  void Awake() override;

 private:
  static inline engine::Handle<engine::GameObject> kept;
};
