/*
 * Builds, multiplies and inverts 4x4 transforms that act on column vectors: the rotated, scaled
 * axes fill columns 0 to 2 and the translation fills column 3. View makes a camera's placement
 * with TRS and inverts it, and AffineInverse relies on MultiplyVector to carry the translation
 * over. MultiplyPoint does no divide by w, so it suits affine matrices and not the result of
 * Perspective.
 */
#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 p, Quaternion q, Vector3 s) {
  const Vector3 right = q * Vector3::Right() * s.x;
  const Vector3 up = q * Vector3::Up() * s.y;
  const Vector3 fwd = q * Vector3::Forward() * s.z;
  Matrix4x4 r;
  r.m[0][0] = right.x; r.m[0][1] = right.y; r.m[0][2] = right.z; r.m[0][3] = 0;
  r.m[1][0] = up.x;    r.m[1][1] = up.y;    r.m[1][2] = up.z;    r.m[1][3] = 0;
  r.m[2][0] = fwd.x;   r.m[2][1] = fwd.y;   r.m[2][2] = fwd.z;   r.m[2][3] = 0;
  r.m[3][0] = p.x;     r.m[3][1] = p.y;     r.m[3][2] = p.z;     r.m[3][3] = 1;
  return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDegrees, float aspect, float n, float f) {
  const float t = 1.0f / std::tan(fovYDegrees * Mathf::Deg2Rad * 0.5f);
  Matrix4x4 r;
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  // View space looks down +z; clip depth -1 at near, +1 at far.
  r.m[2][2] = (f + n) / (f - n);
  // Copies view z into clip w, so the later divide by w shrinks things with distance.
  r.m[2][3] = 1.0f;
  // With n = 1 and f = 3 the two depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
  // gives 3 / 3 = 1.
  r.m[3][2] = -2.0f * f * n / (f - n);
  // A new matrix starts as the identity; left at 1, this entry would make w equal z + 1.
  r.m[3][3] = 0.0f;
  return r;
}

Matrix4x4 Matrix4x4::View(Vector3 position, Quaternion rotation) {
  return TRS(position, rotation, Vector3::One()).AffineInverse();
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c) {
    for (int row = 0; row < 4; ++row) {
      float sum = 0.0f;
      // Column c of the result is this matrix applied to column c of o, so a * b applies b first.
      for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
      r.m[c][row] = sum;
    }
  }
  return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::AffineInverse() const {
  // Invert the upper 3x3 by cofactors, then the translation.
  const float a = m[0][0], b = m[1][0], c = m[2][0];
  const float d = m[0][1], e = m[1][1], f = m[2][1];
  const float g = m[0][2], h = m[1][2], i = m[2][2];
  const float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  const float det = a * A + b * B + c * C;
  // A zero determinant, as from a zero scale on one axis, gives an all-zero 3x3 part and no
  // translation instead of infinities.
  const float inv = det != 0.0f ? 1.0f / det : 0.0f;
  Matrix4x4 r;
  r.m[0][0] = A * inv;
  r.m[1][0] = -(b * i - c * h) * inv;
  r.m[2][0] = (b * f - c * e) * inv;
  r.m[0][1] = B * inv;
  r.m[1][1] = (a * i - c * g) * inv;
  r.m[2][1] = -(a * f - c * d) * inv;
  r.m[0][2] = C * inv;
  r.m[1][2] = -(a * h - b * g) * inv;
  r.m[2][2] = (a * e - b * d) * inv;
  const Vector3 t{m[3][0], m[3][1], m[3][2]};
  // Undoing p -> M * p + t takes -(inverse of M) * t, so the 3x3 part of r must be complete by
  // now.
  const Vector3 it = r.MultiplyVector(t);
  r.m[3][0] = -it.x;
  r.m[3][1] = -it.y;
  r.m[3][2] = -it.z;
  return r;
}

}  // namespace engine
