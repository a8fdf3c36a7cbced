/*
 * Checks the outlines built for radial fills and rounded rectangles by measuring them, not by
 * comparing point lists. A small wrapper returns each radial outline by value, and its end points
 * and fan area are held against a table of cases. Rounded outlines are checked point by point,
 * then by signed area, which also gives their winding.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/ShapeGeometry.h"

namespace {

using engine::Rect;
using engine::Vector2;

// The area a fan from the first point covers.
float FanArea(const std::vector<Vector2>& p) {
  float area = 0.0f;
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Vector2 a = p[i] - p[0], b = p[i + 1] - p[0];
    // Absolute areas make the sum independent of the winding, so clockwise and counter-clockwise
    // sweeps compare alike. A sweep that doubled back would add area instead of cancelling it.
    area += std::fabs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

std::vector<Vector2> RadialFill(const Rect& r, float amount, int origin, bool clockwise) {
  std::vector<Vector2> outline;
  engine::RadialFillOutline(r, amount, origin, clockwise, outline);
  return outline;
}

TEST(ShapeGeometryTest, ARadialFillCoversItsShareOfTheRectangleFromItsOrigin) {
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    Vector2 start;   // where the sweep leaves the edge
    Vector2 finish;  // where it ends
  };
  // An eighth clockwise from the top ends at the corner (200, 100), not at a true 45 degrees. Its
  // triangle covers 100 * 50 / 2 = 2500, exactly an eighth of 20000, so area stays proportional to
  // the amount.
  const Rect r{0, 0, 200, 100};  // not square: the sweep is even in angle as if it were
  const Case cases[] = {
      {0, true, 0.25f, {100, 0}, {0, 50}},     // bottom, clockwise: to the left
      {0, false, 0.25f, {100, 0}, {200, 50}},  // bottom, counter-clockwise: to the right
      {1, false, 0.5f, {200, 50}, {0, 50}},   {2, true, 0.125f, {100, 100}, {200, 100}},
      {3, true, 0.75f, {0, 50}, {100, 0}},    {2, true, 1.0f, {100, 100}, {100, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("origin " + std::to_string(c.origin) + (c.clockwise ? " clockwise " : " counter-clockwise ") +
                 std::to_string(c.amount));
    const std::vector<Vector2> outline = RadialFill(r, c.amount, c.origin, c.clockwise);
    ASSERT_GE(outline.size(), 3u);
    EXPECT_EQ(outline.front(), (Vector2{100, 50})) << "the fan's centre";
    EXPECT_NEAR(outline[1].x, c.start.x, 1e-3f);
    EXPECT_NEAR(outline[1].y, c.start.y, 1e-3f);
    EXPECT_NEAR(outline.back().x, c.finish.x, 1e-3f);
    EXPECT_NEAR(outline.back().y, c.finish.y, 1e-3f);
    EXPECT_NEAR(FanArea(outline), c.amount * r.width * r.height, 0.5f);
  }
  EXPECT_TRUE(RadialFill(r, 0.0f, 0, true).empty());
  EXPECT_TRUE(RadialFill(r, -1.0f, 0, true).empty());
  EXPECT_NEAR(FanArea(RadialFill(r, 3.0f, 0, true)), r.width * r.height, 0.5f) << "held to the whole";
}

TEST(ShapeGeometryTest, ARoundedRectangleKeepsToItsRectangleAndItsCornersToTheirRadius) {
  const Rect r{10, 20, 100, 40};
  for (const float radius : {0.0f, 8.0f, 50.0f}) {
    SCOPED_TRACE(radius);
    std::vector<Vector2> outline;
    engine::RoundedRectOutline(r, radius, 6, outline);
    const float held = std::min(radius, 20.0f);  // half the shorter side
    for (const Vector2& p : outline) {
      EXPECT_GE(p.x, r.x - 1e-3f);
      EXPECT_LE(p.x, r.x + r.width + 1e-3f);
      EXPECT_GE(p.y, r.y - 1e-3f);
      EXPECT_LE(p.y, r.y + r.height + 1e-3f);
      // Nothing reaches into a corner beyond its arc.
      const Vector2 corner{p.x < r.center().x ? r.x + held : r.x + r.width - held,
                           p.y < r.center().y ? r.y + held : r.y + r.height - held};
      // With radius 0 the comparison is strict against the full half size, so the sharp corners
      // themselves skip the arc check.
      const bool inCorner =
          std::fabs(p.x - r.center().x) > r.width / 2 - held && std::fabs(p.y - r.center().y) > r.height / 2 - held;
      if (inCorner) {
        EXPECT_NEAR((p - corner).magnitude(), held, 1e-3f);
      }
    }
    // The cross products sum to twice the enclosed area, positive when the points run
    // counter-clockwise with y upwards.
    float signedArea = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
      const Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
      signedArea += a.x * b.y - b.x * a.y;
    }
    EXPECT_GT(signedArea, 0.0f) << "counter-clockwise";
    // Each corner loses its square less a quarter disc, (4 - pi) * held² for all four. For radius
    // 50, held to 20, that leaves about 3657 of 4000. The tolerance leaves room for arcs drawn as
    // straight pieces.
    EXPECT_NEAR(signedArea * 0.5f, r.width * r.height - (4.0f - engine::Mathf::PI) * held * held,
                0.02f * r.width * r.height);
  }
}

TEST(ShapeGeometryTest, LargerCornersGetMorePiecesUpToALimit) {
  EXPECT_EQ(engine::CornerSegments(0.1f), 1);
  EXPECT_LE(engine::CornerSegments(4.0f), engine::CornerSegments(12.0f));
  EXPECT_LT(engine::CornerSegments(12.0f), engine::CornerSegments(48.0f));
  // The count has a floor of one piece for tiny radii and a ceiling of 16 for huge ones.
  EXPECT_EQ(engine::CornerSegments(1000.0f), 16);
}

}  // namespace
