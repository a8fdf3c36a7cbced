/*
 * Assembles trees, posts and hills from tapered cylinders, boxes and single faces, collected in a
 * local MeshBuilder. The seeded models draw their proportions and shades from a RandomSource of
 * their own, so they share no state. The order of those draws is part of the result: adding,
 * removing or moving one changes what every later draw gives for the same seed.
 */
#include "engine/render/SceneryMeshes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr Color kBark{0.36f, 0.24f, 0.15f, 1.0f};
constexpr Color kPole{0.5f, 0.52f, 0.55f, 1.0f};

Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

}  // namespace

std::shared_ptr<Mesh> SceneryMeshes::PineTree(uint64_t seed) {
  RandomSource random(seed);
  MeshBuilder b;
  const float height = random.Float(6.0f, 9.5f);
  const float girth = random.Float(0.8f, 1.15f);
  const Color needles = Shade({0.16f, 0.38f, 0.2f, 1.0f}, random.Float(0.85f, 1.15f));
  b.AddCylinderY(Vector3::Zero(), 0.22f * girth, 0.16f * girth, height * 0.3f, 6, kBark, kBark);
  // Three tiers, each narrower and a shade lighter than the one below.
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    // The tiers overlap so no trunk shows between them: as fractions of the height they span 0.2
    // to 0.62, 0.44 to 0.82 and 0.68 to 1.02. The trunk ends at 0.3, inside the lowest.
    const float base = height * (0.2f + 0.24f * t);
    const float radius = (2.1f - 0.5f * t) * girth;
    b.AddCylinderY({0, base, 0}, radius, 0.0f, height * (0.42f - 0.04f * t), 7, Shade(needles, 1.0f + 0.08f * t),
                   Shade(needles, 0.7f));
  }
  return b.Build("PineTree");
}

std::shared_ptr<Mesh> SceneryMeshes::RoundTree(uint64_t seed) {
  RandomSource random(seed);
  MeshBuilder b;
  const float trunk = random.Float(2.0f, 3.2f);
  const float crown = random.Float(2.0f, 3.0f);
  const Color leaves = Shade({0.3f, 0.5f, 0.2f, 1.0f}, random.Float(0.85f, 1.15f));
  // The trunk runs on into the crown, which starts at y = trunk, so its top end is hidden.
  b.AddCylinderY(Vector3::Zero(), 0.25f, 0.18f, trunk + crown * 0.5f, 6, kBark, kBark);
  // A faceted ball: a frustum widening to the crown's waist, then one closing to its top.
  const float waist = trunk + crown * 0.8f;
  // Both frustums have radius `crown` and 7 sides where they meet at the waist, so the ball closes
  // without a step.
  b.AddCylinderY({0, trunk, 0}, crown * 0.55f, crown, crown * 0.8f, 7, Shade(leaves, 0.9f), Shade(leaves, 0.7f));
  b.AddCylinderY({0, waist, 0}, crown, crown * 0.4f, crown * 1.1f, 7, leaves, Shade(leaves, 1.1f));
  return b.Build("RoundTree");
}

// The height must exceed 0.5, the height of the foot, because the pole takes up the rest.
std::shared_ptr<Mesh> SceneryMeshes::LampPost(float height) {
  MeshBuilder b;
  b.AddCylinderY(Vector3::Zero(), 0.2f, 0.2f, 0.5f, 6, {0.4f, 0.4f, 0.42f, 1.0f}, kPole);
  b.AddCylinderY({0, 0.5f, 0}, 0.11f, 0.08f, height - 0.5f, 6, kPole, kPole);
  b.AddBox({1.0f, height - 0.05f, 0}, {2.1f, 0.1f, 0.12f}, kPole);
  b.AddBox({1.9f, height - 0.14f, 0}, {0.6f, 0.12f, 0.28f}, {0.3f, 0.3f, 0.32f, 1.0f});
  // The lit face hangs 0.005 below the underside of the lamp head, which is at height - 0.2, so
  // the two do not share a plane.
  b.AddFace({{1.62f, height - 0.205f, -0.11f}, {2.18f, height - 0.205f, -0.11f}, {2.18f, height - 0.205f, 0.11f},
             {1.62f, height - 0.205f, 0.11f}},
            {1.0f, 0.93f, 0.75f, 1.0f}, Vector3::Down());
  return b.Build("LampPost");
}

std::shared_ptr<Mesh> SceneryMeshes::MarkerPost() {
  MeshBuilder b;
  b.AddBox({0, 0.5f, 0}, {0.12f, 1.0f, 0.12f}, {0.92f, 0.92f, 0.9f, 1.0f});
  // Slightly wider than the post, 0.13 against 0.12, so the dark band covers it; the reflectors at
  // z = 0.067 in turn clear the band's face at 0.065.
  b.AddBox({0, 0.9f, 0}, {0.13f, 0.14f, 0.13f}, {0.08f, 0.08f, 0.08f, 1.0f});
  for (float side : {-1.0f, 1.0f}) {
    b.AddFace({{-0.035f, 0.86f, side * 0.067f}, {0.035f, 0.86f, side * 0.067f}, {0.035f, 0.94f, side * 0.067f},
               {-0.035f, 0.94f, side * 0.067f}},
              {1.0f, 0.55f, 0.1f, 1.0f}, {0, 0, side});
  }
  return b.Build("MarkerPost");
}

// Lays out a grid of 10 by 8 points, shapes it into a dome, then covers each cell with two
// triangles.
std::shared_ptr<Mesh> SceneryMeshes::Hill(float width, float depth, float height, uint64_t seed) {
  RandomSource random(seed);
  constexpr int kCols = 9;
  constexpr int kRows = 7;
  std::vector<Vector3> grid;
  for (int r = 0; r <= kRows; ++r) {
    for (int c = 0; c <= kCols; ++c) {
      const float u = static_cast<float>(c) / kCols * 2.0f - 1.0f;
      const float v = static_cast<float>(r) / kRows * 2.0f - 1.0f;
      // A smooth dome that meets the ground at its rim, roughened inside.
      const float rim = std::max(0.0f, 1.0f - (u * u + v * v));
      const bool edge = c == 0 || r == 0 || c == kCols || r == kRows;
      const float jitter = edge ? 0.0f : random.Float(-0.12f, 0.12f) * height;
      // Border points sink to -0.5 so the outline stays buried on uneven ground. Inside, the
      // roughness is scaled by rim and fades out towards the foot. With height 12 the points
      // nearest the middle have rim 0.97 and y near 11.96, give or take 1.4.
      const float y = edge ? -0.5f : std::max(0.0f, height * rim * rim * (3.0f - 2.0f * rim) + jitter * rim);
      // At most 0.3 of a cell either way, so neighbouring columns stay at least 0.4 of a cell
      // apart and cannot cross; z works the same way.
      const float jx = edge ? 0.0f : random.Float(-0.3f, 0.3f) * width / kCols;
      const float jz = edge ? 0.0f : random.Float(-0.3f, 0.3f) * depth / kRows;
      grid.push_back({u * width * 0.5f + jx, y, v * depth * 0.5f + jz});
    }
  }
  MeshBuilder b;
  auto at = [&](int c, int r) { return grid[static_cast<size_t>(r * (kCols + 1) + c)]; };
  auto colour = [&](const Vector3& a, const Vector3& p, const Vector3& q) {
    // Steeper and higher faces turn from meadow green to a drier olive.
    const float steep = 1.0f - std::fabs(Vector3::Cross(p - a, q - a).normalized().y);
    // The lower bound on height avoids dividing by zero for a flat hill.
    const float high = Mathf::Clamp01((a.y + p.y + q.y) / (3.0f * std::max(height, 0.01f)));
    const Color meadow{0.32f, 0.5f, 0.22f, 1.0f};
    const Color dry{0.45f, 0.46f, 0.25f, 1.0f};
    return Shade(Color::Lerp(meadow, dry, steep * 1.5f + high * 0.3f), random.Float(0.92f, 1.06f));
  };
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kCols; ++c) {
      const Vector3 p00 = at(c, r), p10 = at(c + 1, r), p01 = at(c, r + 1), p11 = at(c + 1, r + 1);
      // The four corners of a cell need not lie in one plane, so it is split along p00 to p11 and
      // each half gets its own shade.
      b.AddFace({p00, p10, p11}, colour(p00, p10, p11), Vector3::Up());
      b.AddFace({p00, p11, p01}, colour(p00, p11, p01), Vector3::Up());
    }
  }
  return b.Build("Hill");
}

}  // namespace engine
