/*
 * Advances stored angles each update, overwriting any outside rotation.
 */
#include "game/traffic/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Start() { angle = transform()->eulerAngles(); }

void Rotate::Update() {
  // A 0.02 s frame adds 2 degrees.
  angle.y += kDegreesPerSecond * engine::Time::DeltaTime();
  transform()->SetEulerAngles(angle);
}
