#pragma once

#include "engine/core/Component.h"

// A camera that has no place in the garage: when it starts in a scene whose name contains
// "Garage", its object switches itself off.
class MenuCamera final : public engine::Component {
 protected:
  void Start() override;
};
