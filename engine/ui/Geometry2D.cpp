/*
 * Builds rotations, inverts affine maps and measures their scale.
 */
#include "engine/ui/Geometry2D.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {

Affine2 Affine2::Rotate(float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0.0f, 0.0f};
}

std::optional<Affine2> Affine2::Inverse() const {
  const float det = determinant();
  if (std::fabs(det) < 1e-12f) return std::nullopt;
  // Undoes the linear part, then carries the negated translation through it: scale 2 with shift 10
  // inverts to scale 0.5 with shift -5.
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return Affine2{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

float Affine2::uniformScale() const {
  return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
}

}  // namespace engine
