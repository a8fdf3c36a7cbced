/*
 * Rasterises flat shapes on the CPU into one RGBA byte buffer and hands the result over as a
 * texture. Each shape turns painter units into pixels and gives Paint a bounding box with a
 * coverage function. Paint walks the part of that box inside the picture, and Blend lays the
 * colour over what is already there, so the order of calls is the order of the layers.
 */
#include "content/ui/IconPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace content::ui {
namespace {

using engine::Vector2;

// Coverage of a pixel by a shape whose signed distance (pixels, negative inside) is d.
float Smooth(float d) { return engine::Mathf::Clamp01(0.5f - d); }

// Projects p onto the segment and clamps to its ends, which is what gives Line its round caps.
// With equal ends t stays 0, so a zero-length line comes out as a dot.
float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  const Vector2 ab = b - a;
  const float len2 = ab.sqrMagnitude();
  const float t = len2 > 0.0f ? engine::Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
  return (p - (a + ab * t)).magnitude();
}

bool Inside(const std::vector<Vector2>& poly, Vector2 p) {
  bool in = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Vector2 a = poly[i], b = poly[j];
    // Even-odd crossing test. Comparing both ends with > counts a vertex at the height of p once
    // and skips level edges, so the division never meets b.y == a.y.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

}  // namespace

// The shorter side sets the unit: 192 by 96 pixels gives 96 pixels a unit, so x runs to 2 there.
IconPainter::IconPainter(int width, int height)
    : width_(width), height_(height), unit_(static_cast<float>(std::min(width, height))),
      rgba_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {}

void IconPainter::Blend(int x, int y, engine::Color color, float coverage) {
  const float a = color.a * coverage;
  // Also keeps outA above zero for the division below.
  if (a <= 0.0f) return;
  uint8_t* p = &rgba_[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
  const float da = p[3] / 255.0f;
  const float outA = a + da * (1.0f - a);
  const float channels[3] = {color.r, color.g, color.b};
  for (int c = 0; c < 3; ++c) {
    const float dst = p[c] / 255.0f;
    // The old colour is weighted by its own alpha, so the black of an untouched pixel never
    // darkens a smooth edge. Half-covering white over opaque black gives 0.5, stored as 128.
    const float out = (channels[c] * a + dst * da * (1.0f - a)) / outA;
    p[c] = static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(out) * 255.0f));
  }
  p[3] = static_cast<uint8_t>(std::lround(outA * 255.0f));
}

// Calls coverage(pixel centre in pixels) for every pixel of the bounds (painter units).
template <class Coverage>
void IconPainter::Paint(engine::Rect bounds, engine::Color color, Coverage&& coverage) {
  // The extra pixel on each side leaves room for the soft edge. Clipping here is what keeps Blend
  // inside the buffer, as it checks no bounds; a box wholly outside gives an empty loop.
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.x * unit_)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.y * unit_)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil((bounds.x + bounds.width) * unit_)) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil((bounds.y + bounds.height) * unit_)) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      Blend(x, y, color, coverage(Vector2{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}));
    }
  }
}

void IconPainter::Circle(Vector2 center, float radius, engine::Color color) {
  const Vector2 c = center * unit_;
  const float r = radius * unit_;
  Paint({center.x - radius, center.y - radius, 2 * radius, 2 * radius}, color,
        [&](Vector2 p) { return Smooth((p - c).magnitude() - r); });
}

void IconPainter::Ring(Vector2 center, float radius, float thickness, engine::Color color) {
  Arc(center, radius, thickness, 0.0f, 360.0f, color);
}

void IconPainter::Arc(Vector2 center, float radius, float thickness, float fromDegrees, float toDegrees,
                      engine::Color color) {
  const Vector2 c = center * unit_;
  const float r = radius * unit_, half = thickness * unit_ * 0.5f;
  // A sweep across 0 degrees needs a negative start or an end past 360, because an end below the
  // start clamps to nothing.
  const float span = std::clamp(toDegrees - fromDegrees, 0.0f, 360.0f);
  Paint({center.x - radius - thickness, center.y - radius - thickness, 2 * (radius + thickness), 2 * (radius + thickness)},
        color, [&](Vector2 p) {
          const Vector2 d = p - c;
          float angle = std::atan2(d.y, d.x) * engine::Mathf::Rad2Deg - fromDegrees;
          // Wraps the angle into one turn from the start. For -45 to 45 the span is 90: a pixel at
          // -30 becomes 15 and is kept, one at -60 becomes 345 and is dropped.
          angle -= 360.0f * std::floor(angle / 360.0f);
          if (span < 360.0f && angle > span) return 0.0f;
          return Smooth(std::fabs(d.magnitude() - r) - half);
        });
}

void IconPainter::RoundedRect(engine::Rect rect, float radius, engine::Color color) {
  const Vector2 c = rect.center() * unit_;
  const Vector2 half = rect.size() * (0.5f * unit_);
  // Capped at half the shorter side, so that an oversized radius gives a pill shape.
  const float r = std::min({radius * unit_, half.x, half.y});
  Paint(rect, color, [&](Vector2 p) {
    // Folds the four corners into one and measures from the box left after taking r off each side.
    const Vector2 q{std::fabs(p.x - c.x) - (half.x - r), std::fabs(p.y - c.y) - (half.y - r)};
    const float outside = Vector2{std::max(q.x, 0.0f), std::max(q.y, 0.0f)}.magnitude();
    return Smooth(outside + std::min(std::max(q.x, q.y), 0.0f) - r);
  });
}

void IconPainter::Polygon(const std::vector<Vector2>& points, engine::Color color) {
  if (points.size() < 3) return;
  std::vector<Vector2> px;
  Vector2 low = points.front(), high = points.front();
  for (Vector2 p : points) {
    px.push_back(p * unit_);
    low = {std::min(low.x, p.x), std::min(low.y, p.y)};
    high = {std::max(high.x, p.x), std::max(high.y, p.y)};
  }
  // Four by four samples a pixel smooth the edges.
  Paint({low.x, low.y, high.x - low.x, high.y - low.y}, color, [&](Vector2 p) {
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy) {
      // Samples sit at -0.375, -0.125, 0.125 and 0.375 from the pixel centre; 8 hits of 16 give
      // half coverage.
      for (int sx = 0; sx < 4; ++sx) hits += Inside(px, {p.x - 0.375f + 0.25f * sx, p.y - 0.375f + 0.25f * sy}) ? 1 : 0;
    }
    return static_cast<float>(hits) / 16.0f;
  });
}

void IconPainter::Line(Vector2 from, Vector2 to, float width, engine::Color color) {
  const Vector2 a = from * unit_, b = to * unit_;
  const float half = width * unit_ * 0.5f;
  const float pad = width * 0.5f;
  Paint({std::min(from.x, to.x) - pad, std::min(from.y, to.y) - pad, std::fabs(to.x - from.x) + width,
         std::fabs(to.y - from.y) + width},
        color, [&](Vector2 p) { return Smooth(SegmentDistance(p, a, b) - half); });
}

std::shared_ptr<engine::Texture2D> IconPainter::ToTexture() const {
  auto texture = std::make_shared<engine::Texture2D>(width_, height_);
  texture->SetPixels(width_, height_, rgba_);
  texture->SetWrapMode(engine::WrapMode::Clamp);
  return texture;
}

engine::Vector2 OnCircle(engine::Vector2 center, float radius, float degrees) {
  const float r = degrees * engine::Mathf::Deg2Rad;
  return center + engine::Vector2{std::cos(r), std::sin(r)} * radius;
}

std::vector<engine::Vector2> Spikes(engine::Vector2 center, int points, float outer, float inner, float turn) {
  std::vector<engine::Vector2> shape;
  for (int i = 0; i < points * 2; ++i) {
    // Five points make ten corners 36 degrees apart.
    shape.push_back(OnCircle(center, i % 2 ? inner : outer, turn + 180.0f * static_cast<float>(i) / static_cast<float>(points)));
  }
  return shape;
}

}  // namespace content::ui
