/*
 * Turns the object a little each frame, scaled by the frame's time so that the rate does not
 * depend on the frame rate.
 */
#include "game/traffic/Rotator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotator::Start() { target = transform(); }

void Rotator::Update() {
  if (target) target->Rotate(dir * (speed * engine::Time::DeltaTime()), engine::Space::Self);
}
