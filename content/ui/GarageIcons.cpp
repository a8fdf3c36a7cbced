/*
 * Paints the garage's icons and map pictures in code and hands them out as shared textures. Each
 * function keeps its result in a local static, so the painting happens on the first call and later
 * calls return the same texture; callers must not alter it for their own use. Coordinates are
 * fractions of the picture's height with y pointing up, and angles are in degrees. Shapes cover
 * what was painted before them, so the order of the calls is part of each drawing. Icons drawn
 * only in white can be coloured by the image that shows them.
 */
#include "content/ui/GarageIcons.h"

#include <cmath>
#include <vector>

#include "content/ui/IconPainter.h"
#include "content/ui/RunIcons.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace content::ui::garage_icons {
namespace {

namespace run_icons = ui::run_icons;

using engine::Color;
using engine::Vector2;

constexpr int kSize = 128;
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGold{0.99f, 0.78f, 0.22f, 1.0f};
constexpr Color kGoldDeep{0.84f, 0.55f, 0.1f, 1.0f};
constexpr Color kTicket{0.96f, 0.42f, 0.36f, 1.0f};
constexpr Color kTicketDeep{0.78f, 0.24f, 0.24f, 1.0f};
// The dark tone for details laid on white shapes, such as the keyhole and the tick on the shield.
constexpr Color kInk{0.08f, 0.09f, 0.12f, 1.0f};

// A square icon, painted once.
template <class Paint>
std::shared_ptr<engine::Texture> Icon(Paint&& paint, int width = kSize, int height = kSize) {
  // Paints at once on each call; that an icon is painted only once comes from the static in the
  // function calling this. The painter is temporary, and only the texture outlives it.
  IconPainter p(width, height);
  paint(p);
  return p.ToTexture();
}


// A chevron pointing right (dir 1) or left (dir -1) about x.
void Chevron(IconPainter& p, float x, float dir, float width) {
  // Both strokes meet at the tip. With x 0.34 and dir 1 the ends are at 0.22 and the tip at 0.46;
  // dir -1 swaps them.
  p.Line({x - 0.12f * dir, 0.22f}, {x + 0.12f * dir, 0.5f}, width, kWhite);
  p.Line({x + 0.12f * dir, 0.5f}, {x - 0.12f * dir, 0.78f}, width, kWhite);
}

void CoinShape(IconPainter& p, Vector2 c, float r) {
  // Every measure is a share of r, so the coin keeps its look at any size. The lighter disc leaves
  // 0.14 r of the darker one as a rim, and the bar is centred on c.
  p.Circle(c, r, kGoldDeep);
  p.Circle(c, r * 0.86f, kGold);
  p.Ring(c, r * 0.62f, r * 0.1f, kGoldDeep);
  p.RoundedRect({c.x - r * 0.1f, c.y - r * 0.36f, r * 0.2f, r * 0.72f}, r * 0.1f, kGoldDeep);
}

}  // namespace

std::shared_ptr<engine::Texture> Coin() {
  static const auto t = Icon([](IconPainter& p) { CoinShape(p, {0.5f, 0.5f}, 0.44f); });
  return t;
}

std::shared_ptr<engine::Texture> Ticket() {
  static const auto t = Icon([](IconPainter& p) {
    // The lighter rectangle is inset by 0.03 on all sides, which leaves the darker one as a
    // border.
    p.RoundedRect({0.06f, 0.24f, 0.88f, 0.52f}, 0.08f, kTicketDeep);
    p.RoundedRect({0.09f, 0.27f, 0.82f, 0.46f}, 0.06f, kTicket);
    // The perforation of a ticket to tear off.
    for (float y = 0.33f; y < 0.7f; y += 0.085f) p.Circle({0.66f, y}, 0.024f, kTicketDeep);
    p.Polygon(Spikes({0.36f, 0.5f}, 5, 0.15f, 0.065f), kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> FreeCoins() {
  static const auto t = Icon([](IconPainter& p) {
    // The coin is smaller and moved to the lower left to make room for the badge, which is painted
    // afterwards and covers its edge.
    CoinShape(p, {0.42f, 0.46f}, 0.36f);
    p.Circle({0.76f, 0.76f}, 0.2f, {0.3f, 0.8f, 0.42f, 1.0f});
    p.Line({0.66f, 0.76f}, {0.86f, 0.76f}, 0.07f, kWhite);
    p.Line({0.76f, 0.66f}, {0.76f, 0.86f}, 0.07f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Lock() {
  static const auto t = Icon([](IconPainter& p) {
    // A half circle of radius 0.2 about x 0.5 ends at x 0.3 and 0.7, where the two straight legs
    // carry on downwards.
    p.Arc({0.5f, 0.6f}, 0.2f, 0.09f, 0.0f, 180.0f, kWhite);
    p.Line({0.3f, 0.6f}, {0.3f, 0.5f}, 0.09f, kWhite);
    p.Line({0.7f, 0.6f}, {0.7f, 0.5f}, 0.09f, kWhite);
    // The body's top is at 0.56 and the legs end at 0.5, so painting it after them hides their
    // ends.
    p.RoundedRect({0.18f, 0.1f, 0.64f, 0.46f}, 0.08f, kWhite);
    p.Circle({0.5f, 0.36f}, 0.07f, kInk);
    // Widens from 0.08 at the top to 0.14 at the bottom and overlaps the circle, so that both read
    // as one keyhole.
    p.Polygon({{0.46f, 0.34f}, {0.54f, 0.34f}, {0.57f, 0.18f}, {0.43f, 0.18f}}, kInk);
  });
  return t;
}

std::shared_ptr<engine::Texture> Check() {
  static const auto t = Icon([](IconPainter& p) {
    p.Circle({0.5f, 0.5f}, 0.44f, {0.3f, 0.8f, 0.42f, 1.0f});
    // Both strokes share the point (0.44, 0.34), which makes the tick's corner.
    p.Line({0.28f, 0.5f}, {0.44f, 0.34f}, 0.11f, kWhite);
    p.Line({0.44f, 0.34f}, {0.73f, 0.66f}, 0.11f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Back() {
  static const auto t = Icon([](IconPainter& p) {
    p.Line({0.22f, 0.5f}, {0.8f, 0.5f}, 0.11f, kWhite);
    p.Line({0.22f, 0.5f}, {0.46f, 0.74f}, 0.11f, kWhite);
    p.Line({0.22f, 0.5f}, {0.46f, 0.26f}, 0.11f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Close() {
  static const auto t = Icon([](IconPainter& p) {
    // All white, so a user can tint or fade it, as the ad panel does for its disabled close
    // button.
    p.Line({0.25f, 0.25f}, {0.75f, 0.75f}, 0.11f, kWhite);
    p.Line({0.25f, 0.75f}, {0.75f, 0.25f}, 0.11f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> MoreGames() {
  static const auto t = Icon([](IconPainter& p) {
    // Four tiles of side 0.34 starting at 0.12 and 0.54: a gap of 0.08 between them and an even
    // margin of 0.12 around.
    for (float x : {0.12f, 0.54f}) {
      for (float y : {0.12f, 0.54f}) p.RoundedRect({x, y, 0.34f, 0.34f}, 0.08f, kWhite);
    }
  });
  return t;
}

std::shared_ptr<engine::Texture> Exit() {
  static const auto t = Icon([](IconPainter& p) {
    // A door frame open on the right, and the way out through it.
    p.Line({0.2f, 0.12f}, {0.2f, 0.88f}, 0.08f, kWhite);
    p.Line({0.2f, 0.88f}, {0.56f, 0.88f}, 0.08f, kWhite);
    p.Line({0.2f, 0.12f}, {0.56f, 0.12f}, 0.08f, kWhite);
    // The right side is drawn only near its corners, from 0.88 to 0.7 and from 0.12 to 0.3, so
    // that the arrow at 0.5 passes through the opening.
    p.Line({0.56f, 0.88f}, {0.56f, 0.7f}, 0.08f, kWhite);
    p.Line({0.56f, 0.12f}, {0.56f, 0.3f}, 0.08f, kWhite);
    p.Line({0.42f, 0.5f}, {0.88f, 0.5f}, 0.09f, kWhite);
    p.Line({0.88f, 0.5f}, {0.72f, 0.66f}, 0.09f, kWhite);
    p.Line({0.88f, 0.5f}, {0.72f, 0.34f}, 0.09f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> SiblingCar() {
  static const auto t = Icon([](IconPainter& p) {
    // The tile fills the picture and brings its own colours, so this icon is meant to be shown
    // untinted.
    p.RoundedRect({0.0f, 0.0f, 1.0f, 1.0f}, 0.22f, {0.16f, 0.5f, 0.95f, 1.0f});
    p.Polygon({{0.1f, 0.34f}, {0.9f, 0.34f}, {0.9f, 0.48f}, {0.7f, 0.52f}, {0.58f, 0.66f}, {0.32f, 0.66f}, {0.22f, 0.52f},
               {0.1f, 0.5f}},
              kWhite);
    // The wheels are centred on the body's lower edge at 0.34, so half of each hangs below it.
    for (float x : {0.28f, 0.72f}) {
      p.Circle({x, 0.34f}, 0.1f, kInk);
      p.Circle({x, 0.34f}, 0.04f, kWhite);
    }
  });
  return t;
}

std::shared_ptr<engine::Texture> SiblingRay() {
  static const auto t = Icon([](IconPainter& p) {
    p.RoundedRect({0.0f, 0.0f, 1.0f, 1.0f}, 0.22f, {0.55f, 0.22f, 0.85f, 1.0f});
    const Vector2 c{0.5f, 0.5f};
    // Twelve rays 30 degrees apart, each from radius 0.22 to 0.4. They start outside the disc of
    // radius 0.17, which leaves a narrow gap.
    for (int i = 0; i < 12; ++i) p.Line(OnCircle(c, 0.22f, 30.0f * static_cast<float>(i)), OnCircle(c, 0.4f, 30.0f * static_cast<float>(i)), 0.05f, kGold);
    p.Circle(c, 0.17f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Upgrade() {
  static const auto t = Icon([](IconPainter& p) {
    // Two chevrons pointing up. The lower one's tip, 0.2 + 0.26, is level with the feet of the
    // upper one at 0.46.
    for (float y : {0.2f, 0.46f}) {
      p.Line({0.22f, y}, {0.5f, y + 0.26f}, 0.12f, kWhite);
      p.Line({0.5f, y + 0.26f}, {0.78f, y}, 0.12f, kWhite);
    }
  });
  return t;
}

std::shared_ptr<engine::Texture> Paint() {
  static const auto t = Icon([](IconPainter& p) {
    p.Circle({0.5f, 0.36f}, 0.26f, kWhite);
    // The drop's point. Its base at y 0.44 is 0.23 to either side, just inside the circle's 0.247
    // at that height, so the outline has no gap.
    p.Polygon({{0.27f, 0.44f}, {0.5f, 0.92f}, {0.73f, 0.44f}}, kWhite);
    p.Circle({0.42f, 0.32f}, 0.07f, kInk);
  });
  return t;
}

std::shared_ptr<engine::Texture> Wheel() {
  static const auto t = Icon([](IconPainter& p) {
    const Color slices[] = {kGold, kTicket, {0.3f, 0.8f, 0.42f, 1.0f}, {0.16f, 0.5f, 0.95f, 1.0f}};
    // Four colours over eight slices of 45 degrees: opposite slices match and neighbours differ,
    // the last and first included. Slice 5 runs from 225 to 270 degrees and takes colour 1.
    for (int i = 0; i < 8; ++i) {
      p.Arc({0.5f, 0.5f}, 0.26f, 0.36f, 45.0f * static_cast<float>(i), 45.0f * static_cast<float>(i + 1),
            slices[static_cast<size_t>(i % 4)]);
    }
    // The rim and the hub come last to cover the outer and inner ends of the slices.
    p.Ring({0.5f, 0.5f}, 0.44f, 0.05f, kWhite);
    p.Circle({0.5f, 0.5f}, 0.1f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Calendar() {
  static const auto t = Icon([](IconPainter& p) {
    p.RoundedRect({0.12f, 0.1f, 0.76f, 0.72f}, 0.08f, kWhite);
    // Its top, 0.62 + 0.2, meets the page's top at 0.82. The two binding rings reach up to 0.92,
    // above the page.
    p.RoundedRect({0.12f, 0.62f, 0.76f, 0.2f}, 0.08f, kTicket);
    for (float x : {0.32f, 0.68f}) p.RoundedRect({x - 0.04f, 0.72f, 0.08f, 0.2f}, 0.04f, kWhite);
    for (int row = 0; row < 2; ++row) {
      for (int col = 0; col < 3; ++col) {
        // Columns start at 0.22, 0.42 and 0.62. The upper row ends at 0.53, which keeps it clear
        // of the header at 0.62.
        p.RoundedRect({0.22f + 0.2f * static_cast<float>(col), 0.2f + 0.2f * static_cast<float>(row), 0.14f, 0.13f}, 0.02f, kInk);
      }
    }
  });
  return t;
}

std::shared_ptr<engine::Texture> Speed() {
  static const auto t = Icon([](IconPainter& p) {
    // Sweeps 220 degrees, from just below the right to just below the left, leaving the bottom of
    // the dial open.
    p.Arc({0.5f, 0.4f}, 0.38f, 0.09f, -20.0f, 200.0f, kWhite);
    p.Line({0.5f, 0.4f}, OnCircle({0.5f, 0.4f}, 0.3f, 50.0f), 0.08f, kWhite);
    p.Circle({0.5f, 0.4f}, 0.08f, kWhite);
  });
  return t;
}

std::shared_ptr<engine::Texture> Acceleration() {
  static const auto t = Icon([](IconPainter& p) {
    // Tails at 0.22 and 0.52, tips at 0.46 and 0.76, so the pair is roughly centred.
    Chevron(p, 0.34f, 1.0f, 0.11f);
    Chevron(p, 0.64f, 1.0f, 0.11f);
  });
  return t;
}

std::shared_ptr<engine::Texture> Privacy() {
  static const auto t = Icon([](IconPainter& p) {
    // The outline mirrors itself about x 0.5; the dark tick goes on top of it.
    p.Polygon({{0.5f, 0.92f}, {0.86f, 0.78f}, {0.8f, 0.4f}, {0.5f, 0.08f}, {0.2f, 0.4f}, {0.14f, 0.78f}}, kWhite);
    p.Line({0.34f, 0.5f}, {0.46f, 0.38f}, 0.08f, kInk);
    p.Line({0.46f, 0.38f}, {0.68f, 0.64f}, 0.08f, kInk);
  });
  return t;
}

std::shared_ptr<engine::Texture> Mode(int mode) {
  // One-way, two-way and free drive; the timed mode shows the run's clock.
  static const std::shared_ptr<engine::Texture> drawn[] = {
      // One-way: two lanes the same way.
      Icon([](IconPainter& p) {
        // Each shaft runs to 0.7, past the head's base at 0.62, so no seam shows between them.
        for (float x : {0.3f, 0.7f}) {
          p.Line({x, 0.14f}, {x, 0.7f}, 0.1f, kWhite);
          p.Polygon({{x - 0.14f, 0.62f}, {x + 0.14f, 0.62f}, {x, 0.88f}}, kWhite);
        }
      }),
      // Two-way: one up, one down.
      Icon([](IconPainter& p) {
        p.Line({0.3f, 0.14f}, {0.3f, 0.7f}, 0.1f, kWhite);
        p.Polygon({{0.16f, 0.62f}, {0.44f, 0.62f}, {0.3f, 0.88f}}, kWhite);
        // The left arrow turned over: each y becomes 1 - y, so the tip goes from 0.88 to 0.12.
        p.Line({0.7f, 0.3f}, {0.7f, 0.86f}, 0.1f, kWhite);
        p.Polygon({{0.56f, 0.38f}, {0.84f, 0.38f}, {0.7f, 0.12f}}, kWhite);
      }),
      // Free drive: an open road to the horizon.
      Icon([](IconPainter& p) {
        p.Polygon({{0.08f, 0.1f}, {0.92f, 0.1f}, {0.56f, 0.78f}, {0.44f, 0.78f}}, kWhite);
        for (float y : {0.16f, 0.4f, 0.6f}) p.RoundedRect({0.48f, y, 0.04f, 0.1f}, 0.01f, kInk);
        p.Circle({0.78f, 0.84f}, 0.09f, kGold);
      }),
  };
  // The array index is not the mode: 2 takes the clock from the run icons, and any value other
  // than 0, 1 and 2, negative ones included, gets the free-drive picture at index 2. The first
  // call paints all three drawings, whichever mode is asked for.
  switch (mode) {
    case 0: return drawn[0];
    case 1: return drawn[1];
    case 2: return run_icons::Clock();
    default: return drawn[2];
  }
}

std::shared_ptr<engine::Texture> MapPicture(int map) {
  // At 320 by 200 the width is 1.6 times the height, so x runs from 0 to 1.6 and the middle of the
  // road is at 0.8.
  constexpr int kWidth = 320, kHeight = 200;
  static const std::shared_ptr<engine::Texture> maps[] = {
      // Pine Hills: a bright morning, green hills, wind turbines, a dashed centre line.
      Icon(
          [](IconPainter& p) {
            p.RoundedRect({0.0f, 0.0f, 1.6f, 1.0f}, 0.0f, {0.63f, 0.77f, 0.92f, 1.0f});
            p.Circle({1.3f, 0.8f}, 0.09f, {1.0f, 0.96f, 0.8f, 1.0f});
            // The hills are large circles centred below the picture, of which only the tops show;
            // both peak at 0.52.
            p.Circle({0.25f, -0.1f}, 0.62f, {0.42f, 0.62f, 0.4f, 1.0f});
            p.Circle({1.35f, -0.2f}, 0.72f, {0.36f, 0.56f, 0.36f, 1.0f});
            for (float x : {0.3f, 1.18f}) {
              p.Line({x, 0.42f}, {x, 0.78f}, 0.018f, kWhite);
              for (float a : {90.0f, 210.0f, 330.0f}) p.Line({x, 0.78f}, OnCircle({x, 0.78f}, 0.13f, a), 0.016f, kWhite);
            }
            for (float x : {0.1f, 0.18f, 1.42f, 1.52f}) p.Polygon({{x - 0.05f, 0.32f}, {x + 0.05f, 0.32f}, {x, 0.5f}}, {0.16f, 0.34f, 0.22f, 1.0f});
            // The road tapers from 1.1 wide at the bottom to 0.08 at the horizon, over the hills.
            p.Polygon({{0.25f, 0.0f}, {1.35f, 0.0f}, {0.84f, 0.46f}, {0.76f, 0.46f}}, {0.34f, 0.35f, 0.37f, 1.0f});
            for (float y : {0.04f, 0.18f, 0.3f, 0.39f}) {
              // Dashes shrink with distance: at y 0.04 one is about 0.025 wide and 0.057 tall, at
              // y 0.39 about 0.014 and 0.027.
              const float w = 0.02f * (1.0f - y * 1.6f) + 0.006f;
              p.RoundedRect({0.8f - w * 0.5f, y, w, 0.06f * (1.0f - y * 1.4f)}, 0.0f, kWhite);
            }
          },
          kWidth, kHeight),
      // Sunset Avenue: a warm evening, broadleaf trees and street lamps, a double solid line.
      Icon(
          [](IconPainter& p) {
            p.RoundedRect({0.0f, 0.0f, 1.6f, 1.0f}, 0.0f, {0.93f, 0.68f, 0.5f, 1.0f});
            p.RoundedRect({0.0f, 0.62f, 1.6f, 0.38f}, 0.0f, {0.82f, 0.5f, 0.45f, 1.0f});
            p.Circle({0.4f, 0.5f}, 0.11f, {1.0f, 0.86f, 0.55f, 1.0f});
            // The ground reaches up to 0.46 and is painted after the sun, whose disc starts at
            // 0.39, so the sun seems to be setting behind it.
            p.RoundedRect({0.0f, 0.0f, 1.6f, 0.46f}, 0.0f, {0.33f, 0.27f, 0.24f, 1.0f});
            for (float x : {0.08f, 0.22f, 1.38f, 1.52f}) {
              p.RoundedRect({x - 0.012f, 0.3f, 0.024f, 0.16f}, 0.0f, {0.2f, 0.14f, 0.12f, 1.0f});
              p.Circle({x, 0.5f}, 0.08f, {0.24f, 0.34f, 0.2f, 1.0f});
            }
            for (float x : {0.42f, 1.18f}) {
              p.Line({x, 0.3f}, {x, 0.62f}, 0.014f, {0.15f, 0.14f, 0.16f, 1.0f});
              p.Circle({x, 0.63f}, 0.025f, {1.0f, 0.9f, 0.6f, 1.0f});
            }
            p.Polygon({{0.25f, 0.0f}, {1.35f, 0.0f}, {0.84f, 0.46f}, {0.76f, 0.46f}}, {0.3f, 0.29f, 0.31f, 1.0f});
            // The two lines converge with the road: 0.036 either side of the middle at the bottom,
            // 0.006 at the horizon.
            for (float dx : {-0.012f, 0.012f}) p.Line({0.8f + dx * 3.0f, 0.0f}, {0.8f + dx * 0.5f, 0.46f}, 0.008f, kGold);
          },
          kWidth, kHeight),
  };
  // An index out of range gives the nearest map: -1 the first, 5 the second. A further map needs
  // the upper bound raised as well, or it is never returned.
  return maps[static_cast<size_t>(std::clamp(map, 0, 1))];
}

// A triangle pointing down, with its tip at (0.5, 0.2) rather than at the picture's lower edge.
std::shared_ptr<engine::Texture> Marker() {
  static const auto t = Icon([](IconPainter& p) { p.Polygon({{0.2f, 0.9f}, {0.8f, 0.9f}, {0.5f, 0.2f}}, kWhite); });
  return t;
}

}  // namespace content::ui::garage_icons
