#pragma once

#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/Geometry2D.h"

namespace engine {

// Outlines of the shapes images draw, in the rectangle's own space (y up).

// The part of a rectangle a radial fill shows: its centre first, then points on its edge along
// the sweep, the corners it passes included, so that a fan from the centre covers it. The sweep
// starts at the bottom (origin 0), right (1), top (2) or left (3) and covers amount × 360°, evenly
// in angle as if the rectangle were square. Nothing when nothing shows. Appends to `out`.
void RadialFillOutline(const Rect& rect, float amount, int origin, bool clockwise, std::vector<Vector2>& out);

// A rectangle with rounded corners, counter-clockwise from its bottom edge, `segments` pieces a
// corner; the radius is held to half the shorter side. Appends to `out`.
void RoundedRectOutline(const Rect& rect, float radius, int segments, std::vector<Vector2>& out);

// Pieces a quarter circle needs so no edge strays more than a third of a pixel from the arc.
int CornerSegments(float radiusPixels);

}  // namespace engine
