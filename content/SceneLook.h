#pragma once

#include "engine/core/Color.h"
#include "engine/core/Vector3.h"

// The light and air of a scene: sky, sun, ambient light and fog.
namespace content {

struct SceneLook {
  engine::Color sky;
  engine::Color sunColor;
  float sunIntensity;
  engine::Vector3 sunAngles;  // the way the sunlight travels, as Euler angles
  engine::Color ambientSky;
  engine::Color ambientGround;
  float fogStart;
  float fogEnd;
};

// Cameras draw no farther than this; the fog has closed in well before.
inline constexpr float kViewDistance = 420.0f;

// Puts the sun into the scene being built and sets the renderer's ambient light and fog (when
// there is a renderer); the sky is the fog's colour, so the road fades into it.
void ApplyLook(const SceneLook& look);
// The sky of the scene the last look was applied to, for the cameras built after it.
engine::Color SkyColor();

}  // namespace content
