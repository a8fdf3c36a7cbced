#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/ScreenRect.h"

namespace engine {

class RenderTexture;

enum class CameraClearFlags { SolidColor, DepthOnly, Nothing };

// A view of the scene from its object, looking along the object's forward axis. Every enabled
// camera draws each frame: those with a target texture first, then the rest in order of depth.
class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Color backgroundColor{0.36f, 0.56f, 0.78f, 1.0f};
  float depth = 0.0f;  // lower draws first, higher draws over it
  ScreenRect rect;     // the part of the target it draws into
  std::shared_ptr<RenderTexture> targetTexture;  // none: the screen
  uint32_t cullingMask = 0xFFFFFFFFu;            // bit n set: objects on layer n are drawn

  // The first enabled camera on an object tagged "MainCamera", or null.
  static Camera* main();
  static const std::vector<Camera*>& allCameras();

  // The viewport in pixels of the target (the screen or the target texture).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;

  // x and y run 0..1 across the viewport from its bottom left; z is the distance in front of the
  // camera (negative behind it).
  Vector3 WorldToViewportPoint(Vector3 world) const;
  // The same in pixels of the target, bottom-left origin.
  Vector3 WorldToScreenPoint(Vector3 world) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void TargetSize(int& width, int& height) const;
};

}  // namespace engine
