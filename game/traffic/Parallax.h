#pragma once

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

// Scrolls the picture of its object's material sideways with the engine time.
class Parallax final : public engine::Component {
 public:
  // Texture widths per second.
  float speed = 0.5f;
  float start = 0.0f;
  engine::Vector2 offset;

 protected:
  void Start() override;
  void Update() override;
};
