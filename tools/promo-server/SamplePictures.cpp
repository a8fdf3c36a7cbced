/*
 * Draws a small set of pictures in code and returns them as PNG files in memory. SamplePicture
 * looks the name up in a table of painting functions, runs the one it finds and passes the
 * finished canvas to Png, which turns the rows over and encodes them. The square buttons start
 * from a common tile, and the lettering, car and globe arcs have helpers of their own. Only the
 * constant tables are kept between calls, so each request paints its picture anew. Coordinates are
 * fractions of the canvas's shorter side with y pointing up, and later shapes cover earlier ones.
 */
#include "tools/promo-server/SamplePictures.h"

#include <stb_image_write.h>

#include <cmath>
#include <functional>
#include <map>
#include <utility>

#include "content/ui/IconPainter.h"
#include "content/ui/UiKit.h"
#include "engine/core/Mathf.h"

namespace promo_server {
namespace {

using content::ui::IconPainter;
using engine::Color;
using engine::Vector2;

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kInk{0.08f, 0.09f, 0.12f, 1.0f};
constexpr Color kTyre{0.1f, 0.1f, 0.12f, 1.0f};
constexpr Color kHub{0.7f, 0.72f, 0.76f, 1.0f};

constexpr int kButton = 64;

// Strokes of block capitals in a box 0.6 wide and 1 high, from its lower left.
const std::map<char, std::vector<std::pair<Vector2, Vector2>>>& Strokes() {
  // Holds just the letters that "LU RALLY" and "PLAY NOW" need; a new word needs its missing
  // letters added here, or they come out as gaps.
  static const std::map<char, std::vector<std::pair<Vector2, Vector2>>> strokes = {
      {'A', {{{0.0f, 0.0f}, {0.3f, 1.0f}}, {{0.3f, 1.0f}, {0.6f, 0.0f}}, {{0.12f, 0.38f}, {0.48f, 0.38f}}}},
      {'L', {{{0.0f, 1.0f}, {0.0f, 0.0f}}, {{0.0f, 0.0f}, {0.55f, 0.0f}}}},
      {'N', {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.0f, 1.0f}, {0.6f, 0.0f}}, {{0.6f, 0.0f}, {0.6f, 1.0f}}}},
      {'O', {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.0f, 1.0f}, {0.6f, 1.0f}}, {{0.6f, 1.0f}, {0.6f, 0.0f}}, {{0.6f, 0.0f}, {0.0f, 0.0f}}}},
      {'P', {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.0f, 1.0f}, {0.6f, 1.0f}}, {{0.6f, 1.0f}, {0.6f, 0.5f}}, {{0.6f, 0.5f}, {0.0f, 0.5f}}}},
      {'R',
       {{{0.0f, 0.0f}, {0.0f, 1.0f}},
        {{0.0f, 1.0f}, {0.6f, 1.0f}},
        {{0.6f, 1.0f}, {0.6f, 0.5f}},
        {{0.6f, 0.5f}, {0.0f, 0.5f}},
        {{0.25f, 0.5f}, {0.6f, 0.0f}}}},
      {'U', {{{0.0f, 1.0f}, {0.0f, 0.0f}}, {{0.0f, 0.0f}, {0.6f, 0.0f}}, {{0.6f, 0.0f}, {0.6f, 1.0f}}}},
      {'W',
       {{{0.0f, 1.0f}, {0.15f, 0.0f}},
        {{0.15f, 0.0f}, {0.3f, 0.6f}},
        {{0.3f, 0.6f}, {0.45f, 0.0f}},
        {{0.45f, 0.0f}, {0.6f, 1.0f}}}},
      {'Y', {{{0.0f, 1.0f}, {0.3f, 0.5f}}, {{0.6f, 1.0f}, {0.3f, 0.5f}}, {{0.3f, 0.5f}, {0.3f, 0.0f}}}},
  };
  return strokes;
}

// A word of block capitals from `at` (its lower left), `height` high.
void Word(IconPainter& p, std::string_view text, Vector2 at, float height, float stroke, Color color) {
  for (const char c : text) {
    if (const auto it = Strokes().find(c); it != Strokes().end()) {
      for (const auto& [from, to] : it->second) p.Line(at + from * height, at + to * height, stroke, color);
    }
    // Outside the lookup, so that a space, which has no strokes, still takes up room. The step is
    // the 0.6 box plus a 0.3 gap: at height 0.12 each character moves on by 0.108.
    at.x += 0.9f * height;
  }
}

// A car seen from the side, facing right, its wheels' bottoms on `ground`.
void CarSide(IconPainter& p, float left, float ground, float length, Color paint) {
  // All heights are shares of h, half the car's length. The wheels' centres lie one radius, 0.2 h,
  // above the ground, so they just touch it: with length 0.76 and ground 0.26, h is 0.38, the
  // radius 0.076 and the centres are at 0.336.
  const float h = length * 0.5f;
  p.RoundedRect({left, ground + h * 0.22f, length, h * 0.42f}, h * 0.12f, paint);
  // The cabin starts at 0.6 h while the body reaches 0.64 h, so the two overlap and no gap shows
  // between them.
  p.Polygon({{left + length * 0.2f, ground + h * 0.6f},
             {left + length * 0.32f, ground + h * 0.95f},
             {left + length * 0.68f, ground + h * 0.95f},
             {left + length * 0.84f, ground + h * 0.6f}},
            paint);
  // The window, painted over the cabin and smaller on every side so that a frame of paint is left.
  p.Polygon({{left + length * 0.28f, ground + h * 0.62f},
             {left + length * 0.36f, ground + h * 0.86f},
             {left + length * 0.64f, ground + h * 0.86f},
             {left + length * 0.75f, ground + h * 0.62f}},
            {0.75f, 0.88f, 0.98f, 1.0f});
  for (const float x : {0.24f, 0.78f}) {
    p.Circle({left + length * x, ground + h * 0.2f}, h * 0.2f, kTyre);
    p.Circle({left + length * x, ground + h * 0.2f}, h * 0.09f, kHub);
  }
}

// A rounded tile of the app's colour, the mark painted over it.
std::shared_ptr<IconPainter> Tile(Color color, const std::function<void(IconPainter&)>& mark) {
  auto p = std::make_shared<IconPainter>(kButton, kButton);
  p->RoundedRect({0.03f, 0.03f, 0.94f, 0.94f}, 0.18f, color);
  // The mark is painted before Tile returns, so a caller's lambda need not outlive the call.
  mark(*p);
  return p;
}

std::shared_ptr<IconPainter> Rally() {
  return Tile({0.8f, 0.16f, 0.18f, 1.0f}, [](IconPainter& p) {
    p.Line({0.12f, 0.24f}, {0.88f, 0.24f}, 0.03f, {1.0f, 1.0f, 1.0f, 0.5f});
    CarSide(p, 0.12f, 0.26f, 0.76f, kWhite);
  });
}

std::shared_ptr<IconPainter> Harbour() {
  return Tile({0.12f, 0.42f, 0.78f, 1.0f}, [](IconPainter& p) {
    // The sails end at 0.46 and start at 0.5, and the strip of tile left between them reads as the
    // mast.
    p.Polygon({{0.5f, 0.38f}, {0.5f, 0.86f}, {0.8f, 0.38f}}, content::ui::style::kAccent);
    p.Polygon({{0.46f, 0.44f}, {0.46f, 0.8f}, {0.22f, 0.44f}}, kWhite);
    p.Polygon({{0.16f, 0.36f}, {0.84f, 0.36f}, {0.72f, 0.22f}, {0.28f, 0.22f}}, kWhite);
    p.Line({0.12f, 0.14f}, {0.88f, 0.14f}, 0.04f, {0.75f, 0.88f, 0.98f, 1.0f});
  });
}

std::shared_ptr<IconPainter> Courier() {
  return Tile({0.1f, 0.6f, 0.56f, 1.0f}, [](IconPainter& p) {
    // The fourth corner lies inside the triangle of the other three, which gives the wing its
    // notch; the outline is therefore not convex.
    p.Polygon({{0.16f, 0.52f}, {0.86f, 0.8f}, {0.54f, 0.2f}, {0.46f, 0.44f}}, kWhite);
    p.Polygon({{0.46f, 0.44f}, {0.86f, 0.8f}, {0.4f, 0.3f}}, {0.8f, 0.86f, 0.9f, 1.0f});
    // Three dashes, starting at x 0.12, 0.22 and 0.32. Each falls by 0.025 over its length of
    // 0.05, the first from 0.3 to 0.275, and each starts 0.03 lower than the one before.
    for (float x = 0.12f; x < 0.4f; x += 0.1f) p.Line({x, 0.3f - (x - 0.12f) * 0.3f}, {x + 0.05f, 0.29f - (x - 0.07f) * 0.3f}, 0.03f, kWhite);
  });
}

// A meridian of the globe: the arc through its poles bulging `bulge` to the side of its centre.
void Meridian(IconPainter& p, Vector2 centre, float radius, float bulge, float width, Color color) {
  // The circle through both poles and the bulge's point.
  const float side = bulge > 0.0f ? 1.0f : -1.0f;
  const float b = std::fabs(bulge);
  // The distance from the globe's centre to the arc's, from offset² + radius² = (offset + b)². For
  // radius 0.32 and bulge 0.17 it is 0.0735 / 0.34 = 0.216, which makes r 0.386. A bulge of zero
  // would divide by zero; the straight meridian is drawn as a line instead.
  const float offset = (radius * radius - b * b) / (2.0f * b);
  const Vector2 c{centre.x - side * offset, centre.y};
  const float r = offset + b;
  // The angle from the arc's middle to a pole, seen from the arc's centre: about 56 degrees in
  // that example, so the right-hand arc runs from -56 to 56 and the left-hand one from 124 to 236.
  const float half = std::atan2(radius, offset) * engine::Mathf::Rad2Deg;
  const float facing = side > 0.0f ? 0.0f : 180.0f;
  p.Arc(c, r, width, facing - half, facing + half, color);
}

std::shared_ptr<IconPainter> Web() {
  return Tile({0.16f, 0.18f, 0.24f, 1.0f}, [](IconPainter& p) {
    const Vector2 c{0.5f, 0.5f};
    p.Ring(c, 0.32f, 0.05f, kWhite);
    p.Line({0.5f, 0.18f}, {0.5f, 0.82f}, 0.04f, kWhite);
    p.Line({0.18f, 0.5f}, {0.82f, 0.5f}, 0.04f, kWhite);
    // At 0.16 from the centre the circle's half chord is about 0.277, so these parallels, 0.26 to
    // each side, end inside the ring.
    p.Line({0.24f, 0.66f}, {0.76f, 0.66f}, 0.035f, kWhite);
    p.Line({0.24f, 0.34f}, {0.76f, 0.34f}, 0.035f, kWhite);
    Meridian(p, c, 0.32f, 0.17f, 0.04f, kWhite);
    Meridian(p, c, 0.32f, -0.17f, 0.04f, kWhite);
  });
}

// An evening highway seen from behind a car, with the game's name and a button to play.
std::shared_ptr<IconPainter> RallyFull() {
  auto p = std::make_shared<IconPainter>(400, 240);
  // Painter units run across the shorter side: the picture is 5/3 units wide, one high.
  constexpr float kW = 400.0f / 240.0f;
  // Painted from back to front: sky, glow, sun, hills, ground, road, car, then the lettering.
  // Moving a step changes what hides what.
  p->RoundedRect({0.0f, 0.0f, kW, 1.0f}, 0.04f, {0.16f, 0.14f, 0.3f, 1.0f});
  p->RoundedRect({0.0f, 0.42f, kW, 0.58f}, 0.04f, {0.36f, 0.22f, 0.42f, 1.0f});
  p->Circle({kW * 0.68f, 0.5f}, 0.16f, {0.99f, 0.66f, 0.3f, 1.0f});
  p->Polygon({{0.0f, 0.42f}, {0.32f, 0.62f}, {0.62f, 0.46f}, {0.98f, 0.66f}, {1.3f, 0.5f}, {kW, 0.58f}, {kW, 0.42f}},
             {0.12f, 0.1f, 0.2f, 1.0f});
  // Reaches up to 0.44, a little over the hills' base at 0.42, so no sky shows between them.
  p->RoundedRect({0.0f, 0.0f, kW, 0.44f}, 0.04f, {0.1f, 0.12f, 0.1f, 1.0f});
  const float middle = kW * 0.5f;
  p->Polygon({{middle - 0.62f, 0.0f}, {middle + 0.62f, 0.0f}, {middle + 0.05f, 0.44f}, {middle - 0.05f, 0.44f}},
             {0.26f, 0.27f, 0.3f, 1.0f});
  // Four dashes, at y 0.03, 0.15, 0.27 and 0.39, shrinking towards the horizon at 0.44: taper
  // falls from about 0.93 to 0.11, and the length from 0.047 to 0.006. The added 0.004 keeps the
  // farthest one from becoming too thin to see.
  for (float y = 0.03f; y < 0.4f; y += 0.12f) {
    const float taper = 1.0f - y / 0.44f;
    p->Line({middle, y}, {middle, y + 0.05f * taper}, 0.02f * taper + 0.004f, {0.95f, 0.9f, 0.7f, 1.0f});
  }
  // The car from behind: body, rear window, lights.
  p->RoundedRect({middle - 0.2f, 0.06f, 0.4f, 0.16f}, 0.04f, {0.8f, 0.16f, 0.18f, 1.0f});
  p->RoundedRect({middle - 0.15f, 0.2f, 0.3f, 0.1f}, 0.03f, {0.8f, 0.16f, 0.18f, 1.0f});
  p->RoundedRect({middle - 0.12f, 0.21f, 0.24f, 0.07f}, 0.02f, {0.3f, 0.34f, 0.42f, 1.0f});
  // Half the light's width is taken off so that each light is centred 0.15 from the middle.
  for (const float side : {-1.0f, 1.0f}) p->RoundedRect({middle + side * 0.15f - 0.04f, 0.15f, 0.08f, 0.035f}, 0.015f, {1.0f, 0.3f, 0.2f, 1.0f});
  p->RoundedRect({middle - 0.22f, 0.03f, 0.08f, 0.05f}, 0.015f, kTyre);
  p->RoundedRect({middle + 0.14f, 0.03f, 0.08f, 0.05f}, 0.015f, kTyre);
  Word(*p, "LU RALLY", {0.08f, 0.8f}, 0.12f, 0.028f, kWhite);
  p->RoundedRect({kW - 0.62f, 0.06f, 0.56f, 0.14f}, 0.07f, content::ui::style::kAccent);
  // Letters from 0.1 to 0.16 on a button from 0.06 to 0.2, so both are centred on 0.13.
  Word(*p, "PLAY NOW", {kW - 0.575f, 0.1f}, 0.06f, 0.016f, kInk);
  return p;
}

std::string Png(const IconPainter& p) {
  // Files run top row first; the painter keeps the bottom row first.
  const size_t row = static_cast<size_t>(p.width()) * 4;
  std::vector<uint8_t> flipped(p.pixels().size());
  // For a picture 64 high, the file's row 0 is the painter's row 63.
  for (int y = 0; y < p.height(); ++y) {
    std::copy_n(p.pixels().data() + static_cast<size_t>(p.height() - 1 - y) * row, row, flipped.data() + static_cast<size_t>(y) * row);
  }
  std::string file;
  // The callback has to be a plain function pointer, so the lambda captures nothing and gets the
  // string through the context argument. It appends, which holds however many pieces the encoder
  // delivers.
  stbi_write_png_to_func(
      [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), static_cast<size_t>(size)); },
      &file, p.width(), p.height(), 4, flipped.data(), static_cast<int>(row));
  return file;
}

// std::less<> lets find take a string_view without building a string. The table holds functions
// rather than pictures, so nothing is painted until a picture is asked for.
const std::map<std::string, std::function<std::shared_ptr<IconPainter>()>, std::less<>>& Painters() {
  static const std::map<std::string, std::function<std::shared_ptr<IconPainter>()>, std::less<>> painters = {
      {"lu-rally.png", Rally},       {"harbour-drift.png", Harbour}, {"sky-courier.png", Courier},
      {"studio-web.png", Web},       {"lu-rally-full.png", RallyFull},
  };
  return painters;
}

}  // namespace

// The names come in the map's sorted order, not the order they are listed in.
std::vector<std::string> SamplePictureNames() {
  std::vector<std::string> names;
  for (const auto& [name, paint] : Painters()) names.push_back(name);
  return names;
}

// The name must match exactly, extension included; any other gives none, which the server turns
// into a 404.
std::optional<std::string> SamplePicture(std::string_view name) {
  const auto it = Painters().find(name);
  if (it == Painters().end()) return std::nullopt;
  return Png(*it->second());
}

}  // namespace promo_server
