/*
 * Turns by speed times frame time, so the rate ignores frame length.
 */
#include "game/run/CarContainerRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CarContainerRotate::Update() { transform()->Rotate(engine::Vector3::Up(), speed * engine::Time::DeltaTime()); }
