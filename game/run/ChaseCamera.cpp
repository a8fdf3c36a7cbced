/*
 * Holds the speed, zoom, lookup and placement steps of a chase camera as free functions that keep
 * nothing between calls. The caller fetches its handles with FindPlayer and passes them, or values
 * worked out from them, to the others.
 */
#include "game/run/ChaseCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/traffic/Tag.h"

namespace chase {

float SpeedMph(const engine::Handle<engine::Rigidbody>& body) {
  return body ? body->velocity().magnitude() * kMetresPerSecondToMph : 0.0f;
}

void EaseFieldOfView(engine::Camera* camera, float wanted, float t, float minFov, float maxFov) {
  if (!camera) return;
  camera->fieldOfView = engine::Mathf::Clamp(engine::Mathf::Lerp(camera->fieldOfView, wanted, t), minFov, maxFov);
}

bool FindPlayer(const char* path, engine::Handle<engine::Transform>& target,
                engine::Handle<engine::Rigidbody>& body) {
  engine::GameObject* player = engine::GameObject::FindWithTag(Tag::Player);
  if (!player) return false;
  // True means only that the tagged object was found; callers still test both handles.
  target = player->transform()->Find(path);
  body = player->GetComponent<engine::Rigidbody>();
  return true;
}

void Place(engine::Transform& camera, engine::Vector3 pivot, float yaw, float distance, float height,
           engine::Vector3 lookAt) {
  engine::Vector3 position = pivot - engine::Quaternion::Euler(0.0f, yaw, 0.0f) * engine::Vector3::Forward() * distance;
  // The height is a world y and replaces the pivot's. LookAt must follow the move, as it aims from
  // the new position.
  position.y = height;
  camera.SetPosition(position);
  camera.LookAt(lookAt);
}

}  // namespace chase
