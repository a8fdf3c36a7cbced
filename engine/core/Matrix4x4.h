#pragma once

#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

// Column-major 4x4 matrix (m[column][row]), as OpenGL expects it.
struct Matrix4x4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4x4 Identity() { return {}; }
  static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
  // Perspective projection for the left-handed view space (camera looks along +z).
  static Matrix4x4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
  // View matrix of a camera at `position` with `rotation`.
  static Matrix4x4 View(Vector3 position, Quaternion rotation);

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  // Inverse of an affine matrix (rotation, scale and translation, no projection).
  Matrix4x4 AffineInverse() const;
  const float* data() const { return &m[0][0]; }
};

}  // namespace engine
