#pragma once

#include "engine/core/Component.h"

// The first object of every road scene: tells the replay system that a run begins as the scene is
// built (before anything in it wakes or draws a random number) and that it ends when the scene
// goes.
class RunTape final : public engine::Component {
 protected:
  void Awake() override;
  void OnDestroy() override;
};
