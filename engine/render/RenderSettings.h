#pragma once

#include "engine/core/Color.h"

namespace engine {

// Linear fog by distance from the camera: clear up to `start`, all fog colour from `end`.
struct FogSettings {
  bool enabled = false;
  Color color{0.72f, 0.8f, 0.88f, 1.0f};
  float start = 60.0f;
  float end = 300.0f;
};

// The scene-wide look: the ambient light, brighter from the sky than from the ground, and fog.
struct RenderSettings {
  Color ambientSkyColor{0.52f, 0.56f, 0.62f, 1.0f};
  Color ambientGroundColor{0.3f, 0.28f, 0.26f, 1.0f};
  FogSettings fog;
};

}  // namespace engine
