/*
 * Draws the pictures of the driving controls, menus, rewards and effects as layered shapes, and
 * keeps each as one texture for the life of the process. Every public function passes its painter
 * to Kept, which runs it once on a new transparent canvas and returns the same shared texture from
 * then on. Inside a painter later shapes cover earlier ones, so reordering calls changes the
 * picture. Coordinates run 0 to 1 on the square canvases, while the cracked glass and the plate
 * are wider and use x beyond 1.
 */
#include "content/ui/RunIcons.h"

#include <cmath>
#include <vector>

#include "content/ui/IconPainter.h"
#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace content::ui::run_icons {
namespace {

using engine::Color;
using engine::Vector2;

// Pixels a side unless Kept is given another size. The painters work in relative units, so a
// change here alters sharpness and not layout.
constexpr int kSize = 192;
constexpr Color kWhite{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kDark{0.1f, 0.11f, 0.14f, 1.0f};
constexpr Color kSteel{0.22f, 0.24f, 0.29f, 1.0f};
constexpr Color kOrange{0.98f, 0.55f, 0.1f, 1.0f};
constexpr Color kYellow{1.0f, 0.86f, 0.3f, 1.0f};
constexpr Color kGold{0.98f, 0.76f, 0.2f, 1.0f};
constexpr Color kDeepGold{0.82f, 0.56f, 0.1f, 1.0f};
constexpr Color kRed{0.93f, 0.27f, 0.21f, 1.0f};

void Chevron(IconPainter& p, float direction) {
  // Direction 1 puts the tip at 0.33 and the open ends at 0.63, so it points left; -1 gives 0.67
  // and 0.37, pointing right. The strokes meet at the tip, where their round ends form the joint.
  const float tip = 0.5f - 0.17f * direction, back = 0.5f + 0.13f * direction;
  p.Line({back, 0.2f}, {tip, 0.5f}, 0.13f, kWhite);
  p.Line({tip, 0.5f}, {back, 0.8f}, 0.13f, kWhite);
}

const Vector2 kCentre{0.5f, 0.5f};

// A tall pedal with a grippy face.
// A tall pedal with a grippy face.
void PaintThrottle(IconPainter& p) {
  p.RoundedRect({0.24f, 0.02f, 0.52f, 0.96f}, 0.12f, kWhite);
  for (float y : {0.18f, 0.33f, 0.48f, 0.63f, 0.78f}) p.Line({0.34f, y}, {0.66f, y}, 0.05f, kSteel);
}

// A wide, short pedal.
void PaintBrake(IconPainter& p) {
  p.RoundedRect({0.04f, 0.2f, 0.92f, 0.6f}, 0.12f, kWhite);
  for (float x : {0.24f, 0.41f, 0.59f, 0.76f}) p.Line({x, 0.33f}, {x, 0.67f}, 0.05f, kSteel);
}

// A circle makes the round base of the flame and a polygon its tongue; the same pair, smaller and
// yellow, goes on top as the core.
void PaintNitro(IconPainter& p) {
  p.Circle({0.5f, 0.32f}, 0.24f, kOrange);
  p.Polygon({{0.26f, 0.36f}, {0.42f, 0.7f}, {0.5f, 0.96f}, {0.62f, 0.66f}, {0.74f, 0.36f}}, kOrange);
  p.Circle({0.5f, 0.28f}, 0.13f, kYellow);
  p.Polygon({{0.37f, 0.3f}, {0.5f, 0.66f}, {0.63f, 0.3f}}, kYellow);
}

// A trumpet horn: mouthpiece, tube and a flared bell.
void PaintHorn(IconPainter& p) {
  p.Circle({0.13f, 0.5f}, 0.07f, kWhite);
  p.Line({0.13f, 0.5f}, {0.5f, 0.5f}, 0.09f, kWhite);
  p.Polygon({{0.44f, 0.45f}, {0.44f, 0.55f}, {0.86f, 0.8f}, {0.86f, 0.2f}}, kWhite);
  p.Line({0.88f, 0.16f}, {0.88f, 0.84f}, 0.07f, kWhite);
}

void PaintCamera(IconPainter& p) {
  p.RoundedRect({0.3f, 0.66f, 0.18f, 0.1f}, 0.03f, kWhite);
  p.RoundedRect({0.1f, 0.24f, 0.8f, 0.48f}, 0.08f, kWhite);
  // The smaller white circle on the dark one leaves a dark ring 0.08 wide as the lens.
  p.Circle({0.5f, 0.48f}, 0.18f, kDark);
  p.Circle({0.5f, 0.48f}, 0.1f, kWhite);
  p.Circle({0.77f, 0.64f}, 0.035f, kDark);
}

void PaintPause(IconPainter& p) {
  p.RoundedRect({0.28f, 0.22f, 0.15f, 0.56f}, 0.04f, kWhite);
  p.RoundedRect({0.57f, 0.22f, 0.15f, 0.56f}, 0.04f, kWhite);
}

void PaintArrowLeft(IconPainter& p) { Chevron(p, 1.0f); }
void PaintArrowRight(IconPainter& p) { Chevron(p, -1.0f); }

// Rim, three spokes and a bright mark at the top, so that a turn shows.
void PaintSteeringWheel(IconPainter& p) {
  p.Circle(kCentre, 0.48f, {0.05f, 0.06f, 0.08f, 0.45f});
  // The rim covers radii 0.36 to 0.46. The spokes end at 0.4 with caps reaching 0.445, so their
  // ends vanish into it.
  p.Ring(kCentre, 0.41f, 0.1f, kSteel);
  p.Ring(kCentre, 0.45f, 0.018f, {0.42f, 0.45f, 0.52f, 1.0f});
  p.Line(kCentre, {0.1f, 0.5f}, 0.09f, kSteel);
  p.Line(kCentre, {0.9f, 0.5f}, 0.09f, kSteel);
  p.Line(kCentre, {0.5f, 0.1f}, 0.09f, kSteel);
  // Painted after the spokes to hide where they meet.
  p.Circle(kCentre, 0.14f, {0.3f, 0.32f, 0.38f, 1.0f});
  p.Circle(kCentre, 0.06f, kOrange);
  p.RoundedRect({0.455f, 0.86f, 0.09f, 0.1f}, 0.02f, kOrange);
}

void PaintClock(IconPainter& p) {
  p.RoundedRect({0.42f, 0.84f, 0.16f, 0.1f}, 0.03f, kWhite);
  p.Ring({0.5f, 0.46f}, 0.34f, 0.09f, kWhite);
  // The hands show three o'clock: the longer one points up, the shorter one right.
  p.Line({0.5f, 0.46f}, {0.5f, 0.68f}, 0.07f, kWhite);
  p.Line({0.5f, 0.46f}, {0.66f, 0.46f}, 0.07f, kWhite);
}

void PaintLightning(IconPainter& p) {
  p.Polygon({{0.6f, 0.96f}, {0.22f, 0.44f}, {0.47f, 0.44f}, {0.38f, 0.04f}, {0.78f, 0.58f}, {0.53f, 0.58f}}, kYellow);
}

void PaintSound(IconPainter& p) {
  p.Polygon({{0.1f, 0.38f}, {0.1f, 0.62f}, {0.28f, 0.62f}, {0.5f, 0.82f}, {0.5f, 0.18f}, {0.28f, 0.38f}}, kWhite);
  // Negative starts let both sound waves sweep through 0 degrees, facing right, away from the
  // speaker.
  p.Arc({0.5f, 0.5f}, 0.16f, 0.06f, -45.0f, 45.0f, kWhite);
  p.Arc({0.5f, 0.5f}, 0.3f, 0.06f, -45.0f, 45.0f, kWhite);
}

// A rear-view mirror on its stem, with a glint.
void PaintMirror(IconPainter& p) {
  p.RoundedRect({0.45f, 0.66f, 0.1f, 0.22f}, 0.03f, kWhite);
  p.RoundedRect({0.08f, 0.3f, 0.84f, 0.38f}, 0.16f, kWhite);
  // Inset by 0.06 on every side, which leaves the white plate showing as an even frame.
  p.RoundedRect({0.14f, 0.36f, 0.72f, 0.26f}, 0.11f, kSteel);
  p.Line({0.26f, 0.42f}, {0.38f, 0.56f}, 0.04f, kWhite);
  p.Line({0.36f, 0.42f}, {0.44f, 0.51f}, 0.03f, kWhite);
}

void PaintPlay(IconPainter& p) { p.Polygon({{0.32f, 0.18f}, {0.32f, 0.82f}, {0.82f, 0.5f}}, kWhite); }

// A circular arrow, turning anticlockwise.
void PaintRestart(IconPainter& p) {
  // The gap runs from 0 to 70 degrees. The arc ends at (0.78, 0.5), the middle of the arrowhead's
  // base, and the head points up into the gap, the way a counter-clockwise turn moves there.
  p.Arc(kCentre, 0.28f, 0.11f, 70.0f, 360.0f, kWhite);
  p.Polygon({{0.63f, 0.5f}, {0.93f, 0.5f}, {0.78f, 0.7f}}, kWhite);
}

void PaintHome(IconPainter& p) {
  // At the walls' outer edge the roof is about 0.61 high, above their top at 0.56, so their upper
  // corners stay hidden.
  p.Polygon({{0.1f, 0.5f}, {0.5f, 0.88f}, {0.9f, 0.5f}}, kWhite);
  p.RoundedRect({0.22f, 0.12f, 0.56f, 0.44f}, 0.03f, kWhite);
  p.RoundedRect({0.42f, 0.12f, 0.16f, 0.24f}, 0.02f, kSteel);
}

void PaintSettings(IconPainter& p) {
  // Sixteen corners lie 22.5 degrees apart; the extra 11.25 puts straight up midway between a tip
  // and a notch.
  p.Polygon(Spikes(kCentre, 8, 0.44f, 0.34f, 90.0f + 11.25f), kWhite);
  p.Circle(kCentre, 0.33f, kWhite);
  p.Circle(kCentre, 0.14f, kSteel);
}

// The centre sits below 0.5 because the lower tips reach down less than the top one reaches up:
// the star spans about 0.10 to 0.93.
void PaintStar(IconPainter& p) { p.Polygon(Spikes({0.5f, 0.47f}, 5, 0.46f, 0.19f), kWhite); }

void PaintShare(IconPainter& p) {
  const Vector2 a{0.26f, 0.5f}, b{0.72f, 0.78f}, c{0.72f, 0.22f};
  p.Line(a, b, 0.06f, kWhite);
  p.Line(a, c, 0.06f, kWhite);
  // The dots come after the lines to cover their ends.
  for (Vector2 dot : {a, b, c}) p.Circle(dot, 0.13f, kWhite);
}

void PaintTrophy(IconPainter& p) {
  p.Arc({0.24f, 0.66f}, 0.12f, 0.05f, 90.0f, 270.0f, kDeepGold);
  // Starts at -90 because Arc needs a rising sweep; 270 to 90 would draw nothing.
  p.Arc({0.76f, 0.66f}, 0.12f, 0.05f, -90.0f, 90.0f, kDeepGold);
  p.Polygon({{0.24f, 0.88f}, {0.76f, 0.88f}, {0.7f, 0.56f}, {0.58f, 0.44f}, {0.42f, 0.44f}, {0.3f, 0.56f}}, kGold);
  p.RoundedRect({0.44f, 0.22f, 0.12f, 0.24f}, 0.02f, kDeepGold);
  p.RoundedRect({0.28f, 0.08f, 0.44f, 0.14f}, 0.03f, kGold);
}

void PaintMedal(IconPainter& p) {
  p.Polygon({{0.28f, 0.96f}, {0.42f, 0.96f}, {0.56f, 0.6f}, {0.44f, 0.56f}}, kRed);
  p.Polygon({{0.58f, 0.96f}, {0.72f, 0.96f}, {0.56f, 0.56f}, {0.44f, 0.6f}}, {0.2f, 0.45f, 0.9f, 1.0f});
  // Goes on after the ribbons and covers their lower ends.
  p.Circle({0.5f, 0.38f}, 0.28f, kGold);
  p.Polygon(Spikes({0.5f, 0.37f}, 5, 0.17f, 0.07f), kDeepGold);
}

void PaintDownload(IconPainter& p) {
  p.Line({0.5f, 0.88f}, {0.5f, 0.36f}, 0.11f, kWhite);
  // Wide enough to swallow the round end of the shaft.
  p.Polygon({{0.26f, 0.44f}, {0.74f, 0.44f}, {0.5f, 0.2f}}, kWhite);
  p.RoundedRect({0.14f, 0.06f, 0.72f, 0.1f}, 0.04f, kWhite);
}

// A film frame with a play mark: a video to watch.
void PaintVideo(IconPainter& p) {
  p.RoundedRect({0.08f, 0.2f, 0.84f, 0.6f}, 0.1f, kWhite);
  p.Polygon({{0.4f, 0.34f}, {0.4f, 0.66f}, {0.66f, 0.5f}}, kRed);
}

// Cracks running out from a point of impact right of the centre, joined by short rings of
// cracks: white, half clear, so that the wreck shows through.
void PaintCrackedGlass(IconPainter& p) {
  const Color crack{1.0f, 1.0f, 1.0f, 0.6f};
  // On the 640 by 360 canvas x runs to about 1.78, so the middle is near 0.89 and this point lies
  // right of it.
  const Vector2 impact{1.12f, 0.58f};
  // A fixed seed gives the same cracks in every run. All draws share this one sequence, so adding,
  // removing or reordering a call to random changes everything painted after it.
  uint32_t h = 20240611;
  auto random = [&h] {
    h = h * 1664525u + 1013904223u;
    // Unsigned overflow wraps by definition. Dropping the low 8 bits leaves 24, which a float
    // holds exactly, so the result is at least 0 and always below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
  };
  constexpr int kRays = 13;
  std::vector<std::vector<Vector2>> rays;
  for (int i = 0; i < kRays; ++i) {
    // The rays are about 27.7 degrees apart. The jitter is below 0.6 of that step, so neighbours
    // start at least 11 degrees apart and in order, which the rings below rely on.
    float angle = 360.0f * (static_cast<float>(i) + 0.6f * random()) / kRays;
    std::vector<Vector2> ray{impact};
    // Steps are 0.1 to 0.22 long, so the last point lies at least 1.38 out. The farthest corner is
    // about 1.26 away, so every ray runs off the picture, where Paint clips it.
    for (float r = 0.08f; r < 1.6f; r += 0.1f + 0.12f * random()) {
      angle += 14.0f * (random() - 0.5f);
      ray.push_back(OnCircle(impact, r, angle));
    }
    // Cracks thin outwards: 0.012 for the first piece, 0.009 for the second, then towards 0.006.
    for (size_t k = 1; k < ray.size(); ++k) p.Line(ray[k - 1], ray[k], 0.006f + 0.006f / static_cast<float>(k), crack);
    rays.push_back(std::move(ray));
  }
  // These are corner indices along the rays, with 0 the impact itself. Equal indices lie at
  // different distances on different rays, which makes the rings ragged.
  for (size_t ring : {1u, 2u, 4u}) {
    for (int i = 0; i < kRays; ++i) {
      const auto& a = rays[static_cast<size_t>(i)];
      // The modulo joins the last ray to the first and closes the ring.
      const auto& b = rays[static_cast<size_t>((i + 1) % kRays)];
      // Leaves out about one piece in five, so the rings look broken.
      if (ring < a.size() && ring < b.size() && random() < 0.8f) p.Line(a[ring], b[ring], 0.005f, crack);
    }
  }
  p.Circle(impact, 0.03f, crack);
}

// A dark glass plate with a bright rim, 2:1; a tint colours the rim and barely the glass.
void PaintPlate(IconPainter& p) {
  p.RoundedRect({0.03f, 0.03f, 1.94f, 0.94f}, 0.22f, {0.05f, 0.06f, 0.08f, 0.72f});
  // The rim's middle line is inset 0.055 and half its width is 0.025, so its outer edge falls at
  // 0.03, on the edge of the glass.
  constexpr float kIn = 0.055f, kR = 0.2f, kW = 0.05f;
  const float left = kIn, right = 2.0f - kIn, bottom = kIn, top = 1.0f - kIn;
  // The straight runs stop kR short of the corners, where the arcs take over. The top left arc,
  // centred at (0.255, 0.745), joins (0.255, 0.945) to (0.055, 0.745). Changing kR moves both
  // together.
  p.Line({left + kR, top}, {right - kR, top}, kW, kWhite);
  p.Line({left + kR, bottom}, {right - kR, bottom}, kW, kWhite);
  p.Line({left, bottom + kR}, {left, top - kR}, kW, kWhite);
  p.Line({right, bottom + kR}, {right, top - kR}, kW, kWhite);
  p.Arc({left + kR, top - kR}, kR, kW, 90.0f, 180.0f, kWhite);
  p.Arc({right - kR, top - kR}, kR, kW, 0.0f, 90.0f, kWhite);
  p.Arc({left + kR, bottom + kR}, kR, kW, 180.0f, 270.0f, kWhite);
  p.Arc({right - kR, bottom + kR}, kR, kW, 270.0f, 360.0f, kWhite);
}

void PaintSpinner(IconPainter& p) {
  p.Ring(kCentre, 0.36f, 0.1f, {1.0f, 1.0f, 1.0f, 0.2f});
  // Same radius and thickness as the faint track, so it covers it exactly. The picture is still;
  // motion has to come from turning it.
  p.Arc(kCentre, 0.36f, 0.1f, 0.0f, 110.0f, kOrange);
}

// Paints a picture the first time it is asked for and keeps it for the process.
template <void (*Paint)(IconPainter&), int Width = kSize, int Height = kSize>
std::shared_ptr<engine::Texture> Kept() {
  // Each combination of painter and size has its own static, and C++ runs its initialiser once
  // even if several threads arrive together. The static holds a reference, so the texture outlives
  // its users, and all callers share one object: a change made through one pointer shows
  // everywhere.
  static const std::shared_ptr<engine::Texture> texture = [] {
    IconPainter p(Width, Height);
    Paint(p);
    return std::shared_ptr<engine::Texture>(p.ToTexture());
  }();
  return texture;
}

}  // namespace

std::shared_ptr<engine::Texture> Throttle() { return Kept<PaintThrottle>(); }
std::shared_ptr<engine::Texture> Brake() { return Kept<PaintBrake>(); }
std::shared_ptr<engine::Texture> Nitro() { return Kept<PaintNitro>(); }
std::shared_ptr<engine::Texture> Horn() { return Kept<PaintHorn>(); }
std::shared_ptr<engine::Texture> Camera() { return Kept<PaintCamera>(); }
std::shared_ptr<engine::Texture> Pause() { return Kept<PaintPause>(); }
std::shared_ptr<engine::Texture> ArrowLeft() { return Kept<PaintArrowLeft>(); }
std::shared_ptr<engine::Texture> ArrowRight() { return Kept<PaintArrowRight>(); }
std::shared_ptr<engine::Texture> SteeringWheel() { return Kept<PaintSteeringWheel, 256, 256>(); }
std::shared_ptr<engine::Texture> Clock() { return Kept<PaintClock>(); }
std::shared_ptr<engine::Texture> Lightning() { return Kept<PaintLightning>(); }
std::shared_ptr<engine::Texture> Sound() { return Kept<PaintSound>(); }
std::shared_ptr<engine::Texture> Mirror() { return Kept<PaintMirror>(); }
std::shared_ptr<engine::Texture> Play() { return Kept<PaintPlay>(); }
std::shared_ptr<engine::Texture> Restart() { return Kept<PaintRestart>(); }
std::shared_ptr<engine::Texture> Home() { return Kept<PaintHome>(); }
std::shared_ptr<engine::Texture> Settings() { return Kept<PaintSettings>(); }
std::shared_ptr<engine::Texture> Star() { return Kept<PaintStar>(); }
std::shared_ptr<engine::Texture> Share() { return Kept<PaintShare>(); }
std::shared_ptr<engine::Texture> Trophy() { return Kept<PaintTrophy>(); }
std::shared_ptr<engine::Texture> Medal() { return Kept<PaintMedal>(); }
std::shared_ptr<engine::Texture> Download() { return Kept<PaintDownload>(); }
std::shared_ptr<engine::Texture> Video() { return Kept<PaintVideo>(); }
// The painter relies on this wide shape: on a square canvas the impact at x 1.12 would fall
// outside.
std::shared_ptr<engine::Texture> CrackedGlass() { return Kept<PaintCrackedGlass, 640, 360>(); }
// Must stay 2:1, since the painter draws out to x just under 2 and a narrower canvas would cut off
// the right rim.
std::shared_ptr<engine::Texture> Plate() { return Kept<PaintPlate, 192, 96>(); }
std::shared_ptr<engine::Texture> Spinner() { return Kept<PaintSpinner>(); }

}  // namespace content::ui::run_icons
