#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Geometry2D.h"

namespace engine {
class Texture2D;
}

namespace content::ui {

// Paints the game's flat icons and pictures by code: filled shapes with smooth edges, laid one over
// another. Coordinates run 0 to 1 across the picture's shorter side, y up, from the lower left.
class IconPainter {
 public:
  // Starts transparent.
  IconPainter(int width, int height);

  void Circle(engine::Vector2 center, float radius, engine::Color color);
  void Ring(engine::Vector2 center, float radius, float thickness, engine::Color color);
  void RoundedRect(engine::Rect rect, float radius, engine::Color color);
  // Any simple polygon, its points in order.
  void Polygon(const std::vector<engine::Vector2>& points, engine::Color color);
  // A stroke with round ends.
  void Line(engine::Vector2 from, engine::Vector2 to, float width, engine::Color color);
  // Part of a ring, from one angle to another counter-clockwise, degrees (0 is to the right).
  void Arc(engine::Vector2 center, float radius, float thickness, float fromDegrees, float toDegrees,
           engine::Color color);

  int width() const { return width_; }
  int height() const { return height_; }
  // RGBA, 8 bits a channel, bottom row first, colours not premultiplied.
  const std::vector<uint8_t>& pixels() const { return rgba_; }
  std::shared_ptr<engine::Texture2D> ToTexture() const;

 private:
  template <class Coverage>
  void Paint(engine::Rect bounds, engine::Color color, Coverage&& coverage);
  void Blend(int x, int y, engine::Color color, float coverage);

  int width_, height_;
  float unit_;  // pixels per painter unit
  std::vector<uint8_t> rgba_;
};

// The point `radius` from `center` at `degrees` (0 is to the right, counter-clockwise).
engine::Vector2 OnCircle(engine::Vector2 center, float radius, float degrees);
// Points alternating between two radii, the first at `turn` degrees: stars and gear teeth.
std::vector<engine::Vector2> Spikes(engine::Vector2 center, int points, float outer, float inner, float turn = 90.0f);

}  // namespace content::ui
