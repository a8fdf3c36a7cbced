#pragma once

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

// What the two chase cameras share.
namespace chase {

inline constexpr float kMetresPerSecondToMph = 2.2369363f;

// The speed of the body in miles per hour; 0 without one.
float SpeedMph(const engine::Handle<engine::Rigidbody>& body);
// Eases the field of view toward `wanted` at rate `t` and keeps it within [minFov, maxFov].
void EaseFieldOfView(engine::Camera* camera, float wanted, float t, float minFov, float maxFov);
// The player car's anchor at `path` and its physics body; false while there is no player car.
bool FindPlayer(const char* path, engine::Handle<engine::Transform>& target,
                engine::Handle<engine::Rigidbody>& body);
// Places the camera `distance` behind `pivot` along the yaw, at `height`, looking at `lookAt`.
void Place(engine::Transform& camera, engine::Vector3 pivot, float yaw, float distance, float height,
           engine::Vector3 lookAt);

}  // namespace chase
