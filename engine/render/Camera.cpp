/*
 * Turns a camera's settings into pixel sizes, matrices and projected points, and keeps the list of
 * enabled cameras that main() searches. Sizes start from TargetSize, which picks the target
 * texture or the screen; the aspect and projection follow from them at each call, so nothing
 * cached goes stale when the target changes. A world point passes through the view matrix, then
 * two scale terms of the projection, then the viewport rectangle.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/core/EnabledComponents.h"
#include "engine/render/Texture.h"

namespace engine {

Camera* Camera::main() {
  for (Camera* c : EnabledComponents<Camera>()) {
    if (c->CompareTag("MainCamera")) return c;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledComponents<Camera>(); }

void Camera::OnEnable() { EnabledComponents<Camera>().push_back(this); }
// Erasing keeps the order of the rest, so main() still finds the camera enabled earliest.
void Camera::OnDisable() { std::erase(EnabledComponents<Camera>(), this); }

void Camera::TargetSize(int& width, int& height) const {
  width = targetTexture ? targetTexture->width() : Screen::width();
  height = targetTexture ? targetTexture->height() : Screen::height();
}

int Camera::pixelWidth() const {
  int w = 0, h = 0;
  TargetSize(w, h);
  // The floor of one pixel keeps aspect() from dividing by zero. A rect width of 0.5 on a 1281
  // pixel target gives lround(640.5) = 641.
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * std::clamp(rect.width, 0.0f, 1.0f))));
}

int Camera::pixelHeight() const {
  int w = 0, h = 0;
  TargetSize(w, h);
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * std::clamp(rect.height, 0.0f, 1.0f))));
}

float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

Matrix4x4 Camera::projectionMatrix() const {
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Matrix4x4::View(transform()->position(), transform()->rotation());
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Vector3 view = worldToCameraMatrix().MultiplyPoint(world);
  const Matrix4x4 p = projectionMatrix();
  // Clip w is the view depth; a point on the camera plane has no projection, keep it finite.
  const float w = std::fabs(view.z) > 1e-6f ? view.z : 1e-6f;
  const float ndcX = p.m[0][0] * view.x / w;
  const float ndcY = p.m[1][1] * view.y / w;
  // Maps -1..1 to 0..1, so a point on the camera's axis lands at 0.5.
  return {ndcX * 0.5f + 0.5f, ndcY * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  int w = 0, h = 0;
  TargetSize(w, h);
  const Vector3 v = WorldToViewportPoint(world);
  return {(rect.x + v.x * rect.width) * static_cast<float>(w), (rect.y + v.y * rect.height) * static_cast<float>(h), v.z};
}

}  // namespace engine
