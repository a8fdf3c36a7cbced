#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class Material;
}

// On every car template: the paint of the car's body, which the garage previews and applies
// colours on and the road scene paints with the car's applied colour.
class PlayShare final : public engine::Component {
 public:
  std::shared_ptr<engine::Material> bodyMaterial;

  // Sets the body material's "_DiffuseColor"; nothing when the car has no body material.
  void Paint(engine::Color color) const;
};
