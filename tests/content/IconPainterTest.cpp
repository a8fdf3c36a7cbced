/*
 * Paints shapes, placed in fractions of the picture's size, onto small bitmaps and reads single
 * pixels back. The first test probes coverage through alpha, the second the colour left where two
 * shapes overlap.
 */
#include <gtest/gtest.h>

#include "content/ui/IconPainter.h"

namespace {

using content::ui::IconPainter;

int Alpha(const IconPainter& p, int x, int y) { return p.pixels()[(static_cast<size_t>(y) * p.width() + x) * 4 + 3]; }

TEST(IconPainterTest, ShapesCoverTheirInsideFullyTheirEdgeInPartAndNothingElse) {
  IconPainter p(64, 64);
  p.Circle({0.25f, 0.25f}, 0.125f, {1, 0, 0, 1});        // centre (16, 16), radius 8 px
  p.RoundedRect({0.5f, 0.5f, 0.5f, 0.25f}, 0.0f, {0, 1, 0, 1});  // x 32..64, y 32..48
  p.Polygon({{0.5f, 0.0f}, {1.0f, 0.0f}, {0.75f, 0.4f}}, {0, 0, 1, 1});
  p.Line({0.0f, 0.9f}, {0.4f, 0.9f}, 0.05f, {1, 1, 1, 1});
  struct Probe {
    const char* what;
    int x, y;
    int minAlpha, maxAlpha;
  };
  // The circle's rim crosses x = 24, so pixel 23 is covered only in part. At y = 20 the triangle's
  // left side has reached about x = 44, which leaves x = 34 outside it. The line runs along y =
  // 57.6.
  const Probe probes[] = {
      {"circle centre", 16, 16, 255, 255}, {"circle edge", 23, 16, 1, 254},   {"outside the circle", 26, 16, 0, 0},
      {"rectangle inside", 40, 40, 255, 255}, {"above the rectangle", 40, 50, 0, 0}, {"triangle inside", 48, 5, 255, 255},
      {"beside the triangle", 34, 20, 0, 0}, {"line", 12, 57, 255, 255},        {"beside the line", 12, 62, 0, 0},
  };
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.what);
    const int a = Alpha(p, probe.x, probe.y);
    EXPECT_GE(a, probe.minAlpha);
    EXPECT_LE(a, probe.maxAlpha);
  }
  EXPECT_EQ(p.pixels()[(16 * 64 + 16) * 4 + 0], 255) << "the circle is red";
}

TEST(IconPainterTest, ALaterShapeBlendsOverAnEarlierOne) {
  IconPainter p(8, 8);
  p.RoundedRect({0, 0, 1, 1}, 0.0f, {0, 0, 1, 1});
  p.RoundedRect({0, 0, 1, 1}, 0.0f, {1, 0, 0, 0.5f});
  // Half red over opaque blue leaves 127.5 of each, so either may round up or down; alpha stays
  // full.
  const uint8_t* px = &p.pixels()[(4 * 8 + 4) * 4];
  EXPECT_NEAR(px[0], 128, 1);
  EXPECT_NEAR(px[2], 127, 1);
  EXPECT_EQ(px[3], 255);
}

}  // namespace
