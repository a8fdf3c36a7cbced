/*
 * Paints the self-promotion pictures in code, so none of them needs an image file.
 * RegisterSelfAdsArt puts a paint function under a resource name for each picture; when called, it
 * creates a painter, draws shapes from back to front and wraps the pixels in a sprite. Small
 * helpers draw cars, a planet, a ship and other parts in painter units, where y runs up from 0 to
 * 1, and later shapes cover earlier ones. The countdown ring stands apart: it is returned as a
 * texture and has no resource name.
 */
#include "content/selfads/SelfAdsArt.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "content/ui/IconPainter.h"
#include "engine/core/Mathf.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture.h"
#include "engine/services/Sprite.h"
#include "sdk/selfads/SelfAd.h"

namespace content::selfads {
namespace {

using engine::Color;
using engine::Vector2;
using ui::IconPainter;

constexpr int kIconSide = 256;
constexpr int kImageWidth = 640;
constexpr int kImageHeight = 360;
// A large picture is 16:9: painter units run 0 to kWide across and 0 to 1 up.
constexpr float kWide = static_cast<float>(kImageWidth) / kImageHeight;

constexpr Color kWhite{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kAsphalt{0.17f, 0.18f, 0.21f, 1.0f};

// Horizontal bands from `low` at the bottom to `high` at the top, a flat-shaded gradient.
void Bands(IconPainter& p, engine::Rect area, Color low, Color high, int count) {
  // count must be at least 2, because the blend below divides by count - 1. With 8 bands it runs
  // 0, 1/7, 2/7 and so on to 1, so both end colours appear unmixed.
  const float step = area.height / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(count - 1);
    // Each band is 0.002 taller than its step, so the next one overlaps it and no seam shows
    // between them.
    p.RoundedRect({area.x, area.y + step * static_cast<float>(i), area.width, step + 0.002f}, 0.0f, Color::Lerp(low, high, t));
  }
}

// Small stars scattered over an area, the same every time.
void Stars(IconPainter& p, engine::Rect area, int count, float size) {
  // A fixed start value makes each call repeat the same sequence, so a picture keeps its stars
  // however often it is painted.
  uint32_t seed = 2166136261u;
  const auto next = [&seed] {
    // Unsigned arithmetic wraps at 32 bits, which the generator relies on.
    seed = seed * 1664525u + 1013904223u;
    // Drops the low 8 bits and divides the remaining 24 by 2 to the 24th. A float holds such
    // values exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(seed >> 8) / 16777216.0f;
  };
  for (int i = 0; i < count; ++i) {
    const Vector2 at{area.x + next() * area.width, area.y + next() * area.height};
    // The radius varies from 0.4 to 1.4 times size and the opacity from 0.5 to 1.
    p.Circle(at, size * (0.4f + next()), {1.0f, 1.0f, 0.95f, 0.5f + 0.5f * next()});
  }
}

// A road running into the distance from the bottom edge, with its centre dashes.
void Road(IconPainter& p, float centerX, float bottomHalfWidth, float horizon, float topHalfWidth) {
  // The horizon is the height at which the road stops; its lower edge is always the picture's
  // bottom.
  p.Polygon({{centerX - bottomHalfWidth, 0.0f}, {centerX + bottomHalfWidth, 0.0f}, {centerX + topHalfWidth, horizon},
             {centerX - topHalfWidth, horizon}},
            kAsphalt);
  // Dashes shrink by 0.7 and the step uses the old length, so they start at 0.04, 0.249, 0.395 and
  // so on; a horizon of 0.62 gets five. Their far ends approach about 0.737 and never pass it, so
  // the loop ends only for a horizon below that. The callers use 0.62 and 0.46.
  for (float y = 0.04f, h = 0.11f; y + h < horizon; y += h * 1.9f, h *= 0.7f) {
    // Half the dash's width, narrowing from 0.03 at the bottom edge towards 0.012 at the horizon.
    const float w = 0.012f + 0.018f * (1.0f - y / horizon);
    p.Polygon({{centerX - w, y}, {centerX + w, y}, {centerX + w * 0.8f, y + h}, {centerX - w * 0.8f, y + h}}, kWhite);
  }
}

// A low sports car seen from behind, `width` across, standing on `ground`.
void CarFromBehind(IconPainter& p, float centerX, float ground, float width, Color body) {
  // w is half the width, so parts mirror round centerX; h is the full height. A car 0.5 wide is
  // 0.21 high.
  const float w = width * 0.5f, h = width * 0.42f;
  const Color dark{body.r * 0.55f, body.g * 0.55f, body.b * 0.55f, 1.0f};
  // The tyres come first: they reach up to 0.32 of the height, and the body, starting at 0.18,
  // hides their tops.
  p.RoundedRect({centerX - w * 0.92f, ground, w * 0.34f, h * 0.32f}, w * 0.06f, kInk);  // tyres
  p.RoundedRect({centerX + w * 0.58f, ground, w * 0.34f, h * 0.32f}, w * 0.06f, kInk);
  p.Polygon({{centerX - w, ground + h * 0.18f}, {centerX + w, ground + h * 0.18f}, {centerX + w * 0.96f, ground + h * 0.62f},
             {centerX + w * 0.6f, ground + h}, {centerX - w * 0.6f, ground + h}, {centerX - w * 0.96f, ground + h * 0.62f}},
            body);
  p.Polygon({{centerX - w * 0.52f, ground + h * 0.66f}, {centerX + w * 0.52f, ground + h * 0.66f},
             {centerX + w * 0.42f, ground + h * 0.93f}, {centerX - w * 0.42f, ground + h * 0.93f}},
            dark);
  p.RoundedRect({centerX - w * 0.9f, ground + h * 0.4f, w * 0.42f, h * 0.12f}, h * 0.05f, {1.0f, 0.2f, 0.15f, 1.0f});
  p.RoundedRect({centerX + w * 0.48f, ground + h * 0.4f, w * 0.42f, h * 0.12f}, h * 0.05f, {1.0f, 0.2f, 0.15f, 1.0f});
  p.RoundedRect({centerX - w * 0.3f, ground + h * 0.24f, w * 0.6f, h * 0.1f}, h * 0.03f, dark);
}

// A lorry seen from the side, facing right, `length` long, on `ground`.
void Lorry(IconPainter& p, float x, float ground, float length, Color cab, Color box) {
  // Here x is the left end, not the centre as it is for the car. The box takes 0.7 of the length
  // and the cab starts at 0.72, which leaves a narrow gap between them.
  const float l = length, h = length * 0.42f;
  p.RoundedRect({x, ground + h * 0.16f, l * 0.7f, h * 0.84f}, l * 0.02f, box);
  p.Line({x + l * 0.06f, ground + h * 0.6f}, {x + l * 0.64f, ground + h * 0.6f}, l * 0.012f, {1.0f, 1.0f, 1.0f, 0.35f});
  p.Polygon({{x + l * 0.72f, ground + h * 0.16f}, {x + l, ground + h * 0.16f}, {x + l, ground + h * 0.5f},
             {x + l * 0.9f, ground + h * 0.78f}, {x + l * 0.72f, ground + h * 0.78f}},
            cab);
  p.Polygon({{x + l * 0.8f, ground + h * 0.5f}, {x + l * 0.96f, ground + h * 0.5f}, {x + l * 0.88f, ground + h * 0.7f},
             {x + l * 0.8f, ground + h * 0.7f}},
            {0.6f, 0.8f, 0.9f, 1.0f});
  // Two wheels under the box and one under the cab, drawn last so that they overlap the lower edge
  // of both.
  for (const float at : {0.14f, 0.3f, 0.86f}) {
    p.Circle({x + l * at, ground + h * 0.14f}, h * 0.15f, kInk);
    p.Circle({x + l * at, ground + h * 0.14f}, h * 0.06f, {0.7f, 0.72f, 0.75f, 1.0f});
  }
}

// A motorbike from the side, facing right, `length` long, on `ground`.
void Motorbike(IconPainter& p, float x, float ground, float length, Color body) {
  // With a wheel radius of a fifth of the length, the wheels touch the ground and both ends of the
  // given length.
  const float l = length, r = length * 0.2f;
  const Vector2 back{x + r, ground + r}, front{x + l - r, ground + r};
  const Color metal{0.45f, 0.47f, 0.52f, 1.0f};
  // The swing arm and the fork start at the wheel centres; the wheels are painted over those ends
  // at the finish.
  p.Line(back, {x + l * 0.5f, ground + r * 1.35f}, l * 0.05f, metal);                 // swing arm
  p.Line(front, {x + l * 0.72f, ground + r * 2.55f}, l * 0.045f, metal);              // fork
  p.Polygon({{x + l * 0.36f, ground + r * 1.2f}, {x + l * 0.62f, ground + r * 1.2f}, {x + l * 0.56f, ground + r * 1.75f},
             {x + l * 0.4f, ground + r * 1.75f}},
            {0.25f, 0.26f, 0.3f, 1.0f});                                               // engine
  p.Polygon({{x + l * 0.14f, ground + r * 2.05f}, {x + l * 0.4f, ground + r * 1.8f}, {x + l * 0.7f, ground + r * 1.95f},
             {x + l * 0.76f, ground + r * 2.45f}, {x + l * 0.5f, ground + r * 2.55f}, {x + l * 0.34f, ground + r * 2.2f},
             {x + l * 0.12f, ground + r * 2.3f}},
            body);                                                                     // tank, seat, tail
  p.Line({x + l * 0.68f, ground + r * 2.6f}, {x + l * 0.8f, ground + r * 2.85f}, l * 0.035f, kInk);  // bars
  for (const Vector2 wheel : {back, front}) {
    p.Ring(wheel, r * 0.82f, r * 0.32f, kInk);
    p.Circle(wheel, r * 0.2f, {0.75f, 0.76f, 0.8f, 1.0f});
  }
}

// Half of a tilted ring: the band between two ellipses from one angle to another (degrees,
// counter-clockwise, at most half a turn so that the outline stays simple).
void RingHalf(IconPainter& p, Vector2 center, Vector2 radii, float thickness, float fromDegrees, Color color) {
  // Collects one closed outline: 49 points along the outer edge, then 49 back along the inner one.
  std::vector<Vector2> band;
  constexpr int kSteps = 48;
  for (int i = 0; i <= kSteps; ++i) {
    const float a = (fromDegrees + 180.0f * static_cast<float>(i) / kSteps) * engine::Mathf::Deg2Rad;
    band.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
  }
  // The vertical thickness is scaled by the ratio of the radii, so the inner ellipse keeps the
  // outer one's shape. Radii of 0.28 and 0.08 with a thickness of 0.0352 give about 0.245 and
  // 0.07. The thickness must stay below radii.x.
  const Vector2 inner{radii.x - thickness, radii.y - thickness * (radii.y / radii.x)};
  // Runs backwards so that the outline joins the outer edge where that ended; going forwards again
  // would make it cross itself.
  for (int i = kSteps; i >= 0; --i) {
    const float a = (fromDegrees + 180.0f * static_cast<float>(i) / kSteps) * engine::Mathf::Deg2Rad;
    band.push_back({center.x + inner.x * std::cos(a), center.y + inner.y * std::sin(a)});
  }
  p.Polygon(band, color);
}

// A planet with a tilted ring: the ring's far half behind it, its near half in front.
void Planet(IconPainter& p, Vector2 center, float radius, Color body, Color ring) {
  // Wider than the planet but only half as high, so the ring sticks out at the sides and crosses
  // the disc.
  const Vector2 radii{radius * 1.75f, radius * 0.5f};
  // From 0 to 180 degrees is the upper half. Painted before the disc, it passes behind the planet,
  // while the lower half from 180 goes over it.
  RingHalf(p, center, radii, radius * 0.22f, 0.0f, ring);
  p.Circle(center, radius, body);
  // A lighter spot up and to the left. The limit of 1 is needed: a channel of 0.85 times 1.2 would
  // be 1.02.
  p.Circle({center.x - radius * 0.3f, center.y + radius * 0.3f}, radius * 0.35f,
           {std::min(1.0f, body.r * 1.2f), std::min(1.0f, body.g * 1.2f), std::min(1.0f, body.b * 1.2f), 0.5f});
  RingHalf(p, center, radii, radius * 0.22f, 180.0f, ring);
}

// A dart-shaped ship pointing right, with its ray.
void RayShip(IconPainter& p, Vector2 nose, float length, Color hull, Color ray) {
  // Everything is measured from the nose: the hull reaches one length to the left and the ray 1.4
  // lengths to the right, so the picture needs room on both sides.
  const float l = length;
  // A wide, faint line under a narrow, full one gives the ray its glow.
  p.Line({nose.x + l * 0.05f, nose.y}, {nose.x + l * 1.4f, nose.y}, l * 0.12f, {ray.r, ray.g, ray.b, 0.35f});
  p.Line({nose.x + l * 0.05f, nose.y}, {nose.x + l * 1.4f, nose.y}, l * 0.05f, ray);
  // The third point lies inside the two tail corners, which cuts the notch into the back.
  p.Polygon({nose, {nose.x - l, nose.y + l * 0.42f}, {nose.x - l * 0.78f, nose.y}, {nose.x - l, nose.y - l * 0.42f}}, hull);
  p.Polygon({{nose.x - l * 0.3f, nose.y}, {nose.x - l * 0.62f, nose.y + l * 0.12f}, {nose.x - l * 0.62f, nose.y - l * 0.12f}},
            {0.55f, 0.85f, 1.0f, 1.0f});
  p.Circle({nose.x - l * 0.86f, nose.y}, l * 0.08f, {1.0f, 0.6f, 0.2f, 1.0f});
}

// A game pad, for the pictures that stand for no game in particular.
void GamePad(IconPainter& p, Vector2 center, float width, Color body, Color marks) {
  // The two grips and the middle share one colour and merge into a single outline, so the marks
  // have to come after them.
  const float w = width * 0.5f, h = width * 0.3f;
  p.Circle({center.x - w * 0.62f, center.y - h * 0.2f}, h * 0.9f, body);
  p.Circle({center.x + w * 0.62f, center.y - h * 0.2f}, h * 0.9f, body);
  p.RoundedRect({center.x - w * 0.7f, center.y - h * 0.6f, w * 1.4f, h * 1.4f}, h * 0.5f, body);
  // This bar and the next share a centre, 0.53 of w to the left and 0.02 of h up, and together
  // form the cross.
  p.RoundedRect({center.x - w * 0.78f, center.y - h * 0.08f, w * 0.5f, h * 0.2f}, h * 0.05f, marks);
  p.RoundedRect({center.x - w * 0.63f, center.y - h * 0.33f, w * 0.2f, h * 0.7f}, h * 0.05f, marks);
  p.Circle({center.x + w * 0.5f, center.y + h * 0.18f}, h * 0.13f, marks);
  p.Circle({center.x + w * 0.72f, center.y - h * 0.08f}, h * 0.13f, marks);
}

// An app icon: the picture inside a rounded square.
std::shared_ptr<engine::Sprite> Icon(Color background, Color shade, const std::function<void(IconPainter&)>& paint) {
  // Icons use a square canvas, so both axes run from 0 to 1. The caller's paint runs last, over
  // the background.
  IconPainter p(kIconSide, kIconSide);
  p.RoundedRect({0.0f, 0.0f, 1.0f, 1.0f}, 0.2f, background);
  // The lower part a shade darker, inside the rounded corners.
  p.RoundedRect({0.0f, 0.0f, 1.0f, 0.4f}, 0.2f, shade);
  // Squares off the upper corners of the shade above, so its top edge runs straight across while
  // the bottom corners stay round.
  p.RoundedRect({0.0f, 0.2f, 1.0f, 0.2f}, 0.0f, shade);
  paint(p);
  return engine::Sprite::Whole(engine::DecodedImage{p.width(), p.height(), p.pixels()});
}

// Unlike Icon, this lays down no background, so the paint function has to cover the whole area
// itself.
std::shared_ptr<engine::Sprite> Picture(const std::function<void(IconPainter&)>& paint) {
  IconPainter p(kImageWidth, kImageHeight);
  paint(p);
  return engine::Sprite::Whole(engine::DecodedImage{p.width(), p.height(), p.pixels()});
}

// Passes on the paint function and not a finished sprite. The SDK's image path is put in front of
// the name, so callers give the bare name.
void Register(const std::string& name, std::function<std::shared_ptr<engine::Sprite>()> paint) {
  engine::Resources::Register(std::string(ZentuSDK::SelfAds::SelfAd::ImagePath) + name, std::move(paint));
}

// --- the games of the local catalogue

std::shared_ptr<engine::Sprite> CarRacingIcon() {
  // The first colour fills the square and the second its lower 0.4.
  return Icon({0.98f, 0.56f, 0.18f, 1.0f}, {0.93f, 0.36f, 0.16f, 1.0f}, [](IconPainter& p) {
    Road(p, 0.5f, 0.42f, 0.62f, 0.04f);
    CarFromBehind(p, 0.5f, 0.1f, 0.5f, {0.85f, 0.1f, 0.12f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> CarRacingImage() {
  return Picture([](IconPainter& p) {
    // The sky stops at 0.45, and the ground painted later reaches 0.46. The overlap hides the
    // seam, the feet of the hills and the lower part of the sun. The truck and motorbike pictures
    // overlap by 0.01 in the same way.
    Bands(p, {0.0f, 0.45f, kWide, 0.55f}, {1.0f, 0.62f, 0.3f, 1.0f}, {0.36f, 0.2f, 0.45f, 1.0f}, 8);
    p.Circle({kWide * 0.5f, 0.52f}, 0.16f, {1.0f, 0.86f, 0.45f, 1.0f});
    p.Polygon({{0.0f, 0.45f}, {0.35f, 0.66f}, {0.62f, 0.5f}, {0.9f, 0.62f}, {1.2f, 0.45f}}, {0.3f, 0.18f, 0.32f, 1.0f});
    p.Polygon({{0.9f, 0.45f}, {1.3f, 0.7f}, {1.55f, 0.55f}, {kWide, 0.64f}, {kWide, 0.45f}}, {0.26f, 0.15f, 0.28f, 1.0f});
    p.RoundedRect({0.0f, 0.0f, kWide, 0.46f}, 0.0f, {0.22f, 0.38f, 0.24f, 1.0f});
    Road(p, kWide * 0.5f, 0.85f, 0.46f, 0.03f);
    CarFromBehind(p, kWide * 0.5f, 0.06f, 0.42f, {0.85f, 0.1f, 0.12f, 1.0f});
    // Distance comes from size and height: 0.12 wide at 0.3 up, against 0.42 wide at 0.06 for the
    // near car.
    CarFromBehind(p, kWide * 0.5f + 0.2f, 0.3f, 0.12f, {0.2f, 0.45f, 0.9f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> RayShotIcon() {
  return Icon({0.32f, 0.16f, 0.52f, 1.0f}, {0.22f, 0.1f, 0.4f, 1.0f}, [](IconPainter& p) {
    // The inset of 0.1 keeps the stars away from the icon's edge.
    Stars(p, {0.1f, 0.1f, 0.8f, 0.8f}, 14, 0.012f);
    RayShip(p, {0.5f, 0.5f}, 0.34f, {0.9f, 0.92f, 0.96f, 1.0f}, {0.3f, 1.0f, 0.8f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> RayShotImage() {
  return Picture([](IconPainter& p) {
    Bands(p, {0.0f, 0.0f, kWide, 1.0f}, {0.18f, 0.08f, 0.32f, 1.0f}, {0.03f, 0.03f, 0.1f, 1.0f}, 10);
    Stars(p, {0.0f, 0.0f, kWide, 1.0f}, 70, 0.006f);
    Planet(p, {1.4f, 0.7f}, 0.16f, {0.85f, 0.45f, 0.3f, 1.0f}, {0.95f, 0.8f, 0.55f, 1.0f});
    // The nose is at the height of the burst, 0.36, so the ray points straight at it; move both
    // together.
    RayShip(p, {0.62f, 0.36f}, 0.26f, {0.9f, 0.92f, 0.96f, 1.0f}, {0.3f, 1.0f, 0.8f, 1.0f});
    // What the ray hits.
    p.Circle({1.3f, 0.36f}, 0.05f, {1.0f, 0.95f, 0.6f, 1.0f});
    // Eight strokes, 45 degrees apart, run from 0.07 to 0.12 out, clear of the disc's radius of
    // 0.05.
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 45.0f * engine::Mathf::Deg2Rad;
      p.Line({1.3f + 0.07f * std::cos(a), 0.36f + 0.07f * std::sin(a)}, {1.3f + 0.12f * std::cos(a), 0.36f + 0.12f * std::sin(a)},
             0.012f, {1.0f, 0.7f, 0.3f, 0.9f});
    }
  });
}

std::shared_ptr<engine::Sprite> TruckHaulIcon() {
  return Icon({0.16f, 0.62f, 0.6f, 1.0f}, {0.1f, 0.48f, 0.5f, 1.0f}, [](IconPainter& p) {
    // The strip runs from 0.22 to 0.27, so the lorry's ground line at 0.24 falls within it.
    p.RoundedRect({0.06f, 0.22f, 0.88f, 0.05f}, 0.02f, kAsphalt);
    Lorry(p, 0.1f, 0.24f, 0.8f, {0.95f, 0.78f, 0.2f, 1.0f}, {0.94f, 0.94f, 0.95f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> TruckHaulImage() {
  return Picture([](IconPainter& p) {
    Bands(p, {0.0f, 0.4f, kWide, 0.6f}, {0.98f, 0.84f, 0.6f, 1.0f}, {0.45f, 0.72f, 0.92f, 1.0f}, 8);
    p.Polygon({{0.0f, 0.4f}, {0.2f, 0.62f}, {0.32f, 0.62f}, {0.5f, 0.4f}}, {0.78f, 0.45f, 0.28f, 1.0f});
    p.Polygon({{1.1f, 0.4f}, {1.3f, 0.72f}, {1.45f, 0.72f}, {1.7f, 0.4f}}, {0.72f, 0.4f, 0.26f, 1.0f});
    p.RoundedRect({0.0f, 0.0f, kWide, 0.41f}, 0.0f, {0.88f, 0.7f, 0.45f, 1.0f});
    p.RoundedRect({0.0f, 0.12f, kWide, 0.14f}, 0.0f, kAsphalt);
    // Dashes of 0.12 with equal gaps. The last starts at 1.73 and runs past the right edge, so the
    // line does not stop short.
    for (float x = 0.05f; x < kWide; x += 0.24f) p.RoundedRect({x, 0.185f, 0.12f, 0.014f}, 0.005f, kWhite);
    Lorry(p, 0.4f, 0.17f, 0.95f, {0.95f, 0.78f, 0.2f, 1.0f}, {0.94f, 0.94f, 0.95f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> MotoRushIcon() {
  return Icon({0.98f, 0.8f, 0.2f, 1.0f}, {0.95f, 0.65f, 0.12f, 1.0f}, [](IconPainter& p) {
    // Speed lines behind the bike: the higher the line, the shorter, ending at 0.22, 0.18 and
    // 0.14.
    for (int i = 0; i < 3; ++i) {
      const float y = 0.5f + 0.08f * static_cast<float>(i);
      p.Line({0.05f, y}, {0.22f - 0.04f * static_cast<float>(i), y}, 0.03f, {1.0f, 1.0f, 1.0f, 0.7f});
    }
    Motorbike(p, 0.18f, 0.22f, 0.7f, {0.85f, 0.12f, 0.2f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> MotoRushImage() {
  return Picture([](IconPainter& p) {
    Bands(p, {0.0f, 0.3f, kWide, 0.7f}, {0.25f, 0.15f, 0.4f, 1.0f}, {0.05f, 0.05f, 0.15f, 1.0f}, 8);
    // A fixed seed of its own gives the same skyline on each painting.
    uint32_t seed = 7u;
    for (float x = 0.0f; x < kWide; x += 0.14f) {
      seed = seed * 1664525u + 1013904223u;
      // The top 8 bits give 0 to 1, so heights run from 0.25 to 0.7. The tallest tower, standing
      // on 0.3, just reaches the picture's top.
      const float h = 0.25f + static_cast<float>(seed >> 24) / 255.0f * 0.45f;
      p.RoundedRect({x, 0.3f, 0.13f, h}, 0.0f, {0.1f, 0.1f, 0.18f, 1.0f});
      // Window rows start at least 0.05 below the roof and are 0.035 high, so they never stick
      // out. A tower of the least height, 0.25, gets two rows.
      for (float wy = 0.36f; wy < 0.3f + h - 0.05f; wy += 0.08f) {
        p.RoundedRect({x + 0.03f, wy, 0.025f, 0.035f}, 0.0f, {1.0f, 0.8f, 0.4f, 0.8f});
        p.RoundedRect({x + 0.08f, wy, 0.025f, 0.035f}, 0.0f, {1.0f, 0.8f, 0.4f, 0.5f});
      }
    }
    p.RoundedRect({0.0f, 0.0f, kWide, 0.31f}, 0.0f, kAsphalt);
    for (float x = 0.05f; x < kWide; x += 0.3f) p.RoundedRect({x, 0.14f, 0.16f, 0.016f}, 0.005f, kWhite);
    // These end at 0.6, just behind the bike's tail end at 0.62.
    for (int i = 0; i < 4; ++i) {
      const float y = 0.2f + 0.05f * static_cast<float>(i);
      p.Line({0.25f, y}, {0.6f, y}, 0.012f, {1.0f, 0.9f, 0.5f, 0.5f});
    }
    Motorbike(p, 0.62f, 0.06f, 0.55f, {0.98f, 0.8f, 0.2f, 1.0f});
  });
}

std::shared_ptr<engine::Sprite> OrbitDriftIcon() {
  return Icon({0.12f, 0.2f, 0.45f, 1.0f}, {0.08f, 0.13f, 0.33f, 1.0f}, [](IconPainter& p) {
    Stars(p, {0.08f, 0.08f, 0.84f, 0.84f}, 12, 0.01f);
    Planet(p, {0.5f, 0.5f}, 0.2f, {0.3f, 0.75f, 0.85f, 1.0f}, {0.98f, 0.62f, 0.1f, 1.0f});
    p.Circle({0.82f, 0.36f}, 0.05f, kWhite);
  });
}

std::shared_ptr<engine::Sprite> OrbitDriftImage() {
  return Picture([](IconPainter& p) {
    Bands(p, {0.0f, 0.0f, kWide, 1.0f}, {0.08f, 0.16f, 0.36f, 1.0f}, {0.02f, 0.03f, 0.1f, 1.0f}, 10);
    Stars(p, {0.0f, 0.0f, kWide, 1.0f}, 80, 0.006f);
    p.Circle({0.3f, 0.78f}, 0.07f, {0.85f, 0.85f, 0.9f, 1.0f});
    Planet(p, {1.0f, 0.46f}, 0.22f, {0.3f, 0.75f, 0.85f, 1.0f}, {0.98f, 0.62f, 0.1f, 1.0f});
    // A little moon drifting round it, its trail behind.
    p.Arc({1.0f, 0.46f}, 0.58f, 0.014f, 150.0f, 205.0f, {1.0f, 1.0f, 1.0f, 0.45f});
    // The moon sits at 210 degrees on the trail's circle, about (0.50, 0.17). The trail stops at
    // 205, so it ends just behind the moon; the centre and the radius of 0.58 must match in both.
    p.Circle({1.0f + 0.58f * std::cos(210.0f * engine::Mathf::Deg2Rad), 0.46f + 0.58f * std::sin(210.0f * engine::Mathf::Deg2Rad)},
             0.035f, kWhite);
  });
}

// --- the fallbacks

std::shared_ptr<engine::Sprite> DefaultIcon() {
  return Icon({0.24f, 0.27f, 0.34f, 1.0f}, {0.18f, 0.2f, 0.26f, 1.0f},
              [](IconPainter& p) { GamePad(p, {0.5f, 0.5f}, 0.7f, {0.98f, 0.62f, 0.1f, 1.0f}, kInk); });
}

// One layout for both fallback pictures, which differ in colours alone. The lambda copies those
// colours and runs before this function returns.
std::shared_ptr<engine::Sprite> DefaultImage(Color low, Color high, Color pad) {
  return Picture([=](IconPainter& p) {
    Bands(p, {0.0f, 0.0f, kWide, 1.0f}, low, high, 10);
    Stars(p, {0.0f, 0.0f, kWide, 1.0f}, 40, 0.008f);
    GamePad(p, {kWide * 0.5f, 0.5f}, 0.7f, pad, kInk);
  });
}

}  // namespace

// The name is the key under which a picture is found, so renaming one here changes what has to be
// asked for.
void RegisterSelfAdsArt() {
  Register("CarRacingIcon", CarRacingIcon);
  Register("CarRacingImage", CarRacingImage);
  Register("RayShotIcon", RayShotIcon);
  Register("RayShotImage", RayShotImage);
  Register("TruckHaulIcon", TruckHaulIcon);
  Register("TruckHaulImage", TruckHaulImage);
  Register("MotoRushIcon", MotoRushIcon);
  Register("MotoRushImage", MotoRushImage);
  Register("OrbitDriftIcon", OrbitDriftIcon);
  Register("OrbitDriftImage", OrbitDriftImage);
  // The fallback names come from the SDK's own constants, so the two sides cannot drift apart.
  Register(std::string(ZentuSDK::SelfAds::SelfAd::DefaultIcon), DefaultIcon);
  // A registered function takes no arguments, so this lambda supplies the colours.
  Register(std::string(ZentuSDK::SelfAds::SelfAd::DefaultImage1), [] {
    return DefaultImage({0.9f, 0.45f, 0.12f, 1.0f}, {0.4f, 0.16f, 0.3f, 1.0f}, {0.97f, 0.97f, 0.98f, 1.0f});
  });
  Register(std::string(ZentuSDK::SelfAds::SelfAd::DefaultImage2), [] {
    return DefaultImage({0.1f, 0.5f, 0.55f, 1.0f}, {0.06f, 0.12f, 0.3f, 1.0f}, {0.98f, 0.62f, 0.1f, 1.0f});
  });
}

// Paints a white ring centred on a 128 by 128 canvas and leaves the rest unpainted. The painter is
// local, and the caller gets shared ownership of the texture.
std::shared_ptr<engine::Texture2D> CountDownRing() {
  IconPainter p(128, 128);
  p.Ring({0.5f, 0.5f}, 0.42f, 0.1f, Color::White());
  return p.ToTexture();
}

}  // namespace content::selfads
