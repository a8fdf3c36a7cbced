/*
 * Turns rectangles into point lists for radial fills and rounded corners, and chooses how many
 * straight pieces a corner needs. The functions keep no state between calls, and the two outline
 * functions append to the caller's vector without clearing it.
 */
#include "engine/ui/ShapeGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Mathf.h"

namespace engine {
namespace {

// Where a ray from the centre at `degrees` leaves the rectangle, stretched from a square.
Vector2 EdgePoint(const Rect& rect, float degrees) {
  const float r = degrees * Mathf::Deg2Rad;
  const float dx = std::cos(r), dy = std::sin(r);
  // Scales the direction until its longer component is 1, which puts it on the edge of a square.
  // At 45° both are about 0.707, so s is about 1.414 and the point is the top right corner,
  // whatever the rectangle's proportions.
  const float s = 1.0f / std::max(std::fabs(dx), std::fabs(dy));
  const Vector2 c = rect.center();
  return {c.x + dx * s * rect.width * 0.5f, c.y + dy * s * rect.height * 0.5f};
}

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270.
float Wrap360(float degrees) {
  const float w = std::fmod(degrees, 360.0f);
  return w < 0.0f ? w + 360.0f : w;
}

}  // namespace

void RadialFillOutline(const Rect& rect, float amount, int origin, bool clockwise, std::vector<Vector2>& out) {
  const float f = Mathf::Clamp01(amount);
  if (f <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  static constexpr float kStart[] = {270.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  const float start = kStart[std::clamp(origin, 0, 3)];
  const float turn = clockwise ? -1.0f : 1.0f;
  const float sweep = f * 360.0f;

  struct Corner {
    float degrees;  // seen from the centre of the square; then from the start, the sweep's way
    Vector2 at;
  };
  // Angles are those of a square, matching EdgePoint, so they hold for a rectangle of any shape.
  const Corner corners[] = {{45.0f, rect.max()},
                            {135.0f, {rect.x, rect.y + rect.height}},
                            {225.0f, rect.min()},
                            {315.0f, {rect.x + rect.width, rect.y}}};
  std::array<Corner, 4> passed;  // in the sweep's order
  size_t count = 0;
  for (const Corner& c : corners) {
    // Clockwise from the top (90), the corner at 45 lies 45 along and the one at 135 lies 315
    // along. A quarter fill sweeps 90, so it passes only the first.
    const float along = Wrap360(turn * (c.degrees - start));
    // A corner exactly at the end of the sweep is left out, because the last EdgePoint already
    // lands on it.
    if (along <= 0.0f || along >= sweep) continue;
    // Insertion sort: from the bottom, counter-clockwise, the corners come as 135, 225, 315, 45,
    // and the last moves to the front.
    size_t at = count++;
    for (; at > 0 && passed[at - 1].degrees > along; --at) passed[at] = passed[at - 1];
    passed[at] = {along, c.at};
  }

  out.push_back(rect.center());
  out.push_back(EdgePoint(rect, start));
  for (size_t i = 0; i < count; ++i) out.push_back(passed[i].at);
  // For a full fill this falls on the starting point again and closes the fan.
  out.push_back(EdgePoint(rect, start + turn * sweep));
}

void RoundedRectOutline(const Rect& rect, float radius, int segments, std::vector<Vector2>& out) {
  const float r = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f);
  if (r <= 0.0f) {
    out.insert(out.end(), {rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}});
    return;
  }
  const int n = std::max(segments, 1);
  const Vector2 centres[] = {{rect.x + rect.width - r, rect.y + r},
                             {rect.x + rect.width - r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + rect.height - r},
                             {rect.x + r, rect.y + r}};
  // Bottom right, top right, top left, bottom left: each quarter from where the last one ended.
  for (int corner = 0; corner < 4; ++corner) {
    const float from = -90.0f + 90.0f * static_cast<float>(corner);
    // Both ends of the arc are included, so a corner gives n + 1 points: 4 pieces make 20 points
    // in all. The straight sides are the gaps between one arc's end and the next one's start.
    for (int k = 0; k <= n; ++k) {
      const float a = (from + 90.0f * static_cast<float>(k) / static_cast<float>(n)) * Mathf::Deg2Rad;
      out.push_back({centres[corner].x + r * std::cos(a), centres[corner].y + r * std::sin(a)});
    }
  }
}

int CornerSegments(float radiusPixels) {
  constexpr float kError = 0.33f;
  // Also keeps the division away from zero and the acos argument between 0 and 1.
  if (radiusPixels <= kError) return 1;
  const float step = std::acos(1.0f - kError / radiusPixels);
  // A radius of 10 gives a step of about 0.258 radians, and a quarter turn over that is 6.1, so 7
  // pieces. From a radius of about 60 the cap of 16 applies.
  return std::clamp(static_cast<int>(std::ceil(Mathf::PI * 0.5f / step)), 2, 16);
}

}  // namespace engine
