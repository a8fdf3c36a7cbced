/*
 * Builds road segments, guard rails and barriers, each in a local MeshBuilder that is filled and
 * then turned into a named mesh. Flat parts go through AddStrip, lane marks through AddDashes and
 * swept profiles through AddAlongZ. Dashes and posts sit in whole periods of the length, so equal
 * pieces laid end to end keep one rhythm.
 */
#include "engine/render/RoadMeshes.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

constexpr Color kAsphalt{0.2f, 0.205f, 0.215f, 1.0f};
constexpr Color kShoulder{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Color kPaint{0.92f, 0.92f, 0.88f, 1.0f};
constexpr Color kYellow{0.95f, 0.75f, 0.15f, 1.0f};
constexpr Color kGrass{0.33f, 0.52f, 0.22f, 1.0f};
constexpr Color kKerb{0.55f, 0.55f, 0.53f, 1.0f};
// Paint sits this far above the asphalt at y = 0; in the same plane the two would flicker through
// each other.
constexpr float kMarkLift = 0.01f;
constexpr float kMarkWidth = 0.15f;

void AddStrip(MeshBuilder& b, float x0, float x1, float z0, float z1, float y, Color color) {
  b.AddFace({{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}}, color, Vector3::Up());
}

// Rounds to a whole number of periods, at least one. The default length 40 with dash 3 and gap 6
// gives 40 / 9 = 4.4, so 4 periods of 10, the first dash running from z = 3.5 to 6.5.
void AddDashes(MeshBuilder& b, float x, const RoadOptions& o, Color color) {
  const int count = std::max(1, static_cast<int>(std::lround(o.length / (o.dash + o.gap))));
  const float period = o.length / static_cast<float>(count);
  // Leaves at least a fifth of the period as gap: a length of 2 gives one period of 2 and a dash
  // of 1.6.
  const float dash = std::min(o.dash, period * 0.8f);
  for (int i = 0; i < count; ++i) {
    // Centred in its period, so the pattern repeats across segment joins.
    const float z0 = static_cast<float>(i) * period + (period - dash) * 0.5f;
    AddStrip(b, x - kMarkWidth * 0.5f, x + kMarkWidth * 0.5f, z0, z0 + dash, kMarkLift, color);
  }
}

// A convex cross-section, given as (-x, y) points, swept along +z from 0 to length.
void AddAlongZ(MeshBuilder& b, const std::vector<Vector2>& section, float length, Color color) {
  // The builder extrudes across x; turned a quarter left, x runs along +z and z along -x.
  b.SetPlacement({0, 0, length * 0.5f}, Quaternion::Euler(0, -90, 0), {length, 1, 1});
  b.AddExtrusion(section, 0.5f, 0.5f, color);
  b.ResetPlacement();
}

}  // namespace

// Four lanes of 3.5 start at -7 and give -5.25, -1.75, 1.75 and 5.25; zero lanes give an empty
// list.
std::vector<float> RoadMeshes::LaneCentres(const RoadOptions& o) {
  std::vector<float> centres;
  const float left = -static_cast<float>(o.lanes) * o.laneWidth * 0.5f;
  for (int i = 0; i < o.lanes; ++i) centres.push_back(left + (static_cast<float>(i) + 0.5f) * o.laneWidth);
  return centres;
}

std::shared_ptr<Mesh> RoadMeshes::Segment(const RoadOptions& o) {
  MeshBuilder b;
  const int lanes = std::max(1, o.lanes);
  const float half = static_cast<float>(lanes) * o.laneWidth * 0.5f;
  const float edge = half + o.shoulder;
  const float L = o.length;
  AddStrip(b, -half, half, 0, L, 0, kAsphalt);
  for (float side : {-1.0f, 1.0f}) {
    // min and max keep x0 below x1 on the left side too, where the outer edge has the smaller x,
    // so the strip's corners run in the same order on both sides.
    AddStrip(b, std::min(side * half, side * edge), std::max(side * half, side * edge), 0, L, 0, kShoulder);
    // Edge line just inside the carriageway.
    const float x = side * (half - 0.25f);
    AddStrip(b, x - kMarkWidth * 0.5f, x + kMarkWidth * 0.5f, 0, L, kMarkLift, kPaint);
    // A low kerb, then the grass falling away a little.
    const float kerb0 = side * edge, kerb1 = side * (edge + 0.25f);
    AddStrip(b, std::min(kerb0, kerb1), std::max(kerb0, kerb1), 0, L, 0.08f, kKerb);
    b.AddFace({{kerb0, 0, 0}, {kerb0, 0.08f, 0}, {kerb0, 0.08f, L}, {kerb0, 0, L}}, kKerb, {-side, 0, 0});
    const float grass0 = kerb1, grass1 = side * (edge + 0.25f + o.verge);
    b.AddFace({{grass0, 0.08f, 0}, {grass1, -0.3f, 0}, {grass1, -0.3f, L}, {grass0, 0.08f, L}}, kGrass, Vector3::Up());
  }
  for (int i = 1; i < lanes; ++i) {
    const float x = -half + static_cast<float>(i) * o.laneWidth;
    // Only an even lane count has a line in the middle: with 4 lanes it is i = 2, at x = 0. With
    // an odd count DoubleSolid changes nothing.
    const bool centre = lanes % 2 == 0 && i == lanes / 2;
    if (centre && o.centre == RoadOptions::CentreLine::DoubleSolid) {
      for (float offset : {-0.12f, 0.12f}) {
        AddStrip(b, x + offset - kMarkWidth * 0.4f, x + offset + kMarkWidth * 0.4f, 0, L, kMarkLift, kYellow);
      }
    } else {
      AddDashes(b, x, o, kPaint);
    }
  }
  return b.Build("RoadSegment");
}

std::shared_ptr<Mesh> RoadMeshes::GuardRail(float length) {
  MeshBuilder b;
  const Color steel{0.66f, 0.68f, 0.7f, 1.0f};
  const Color post{0.4f, 0.41f, 0.43f, 1.0f};
  // About one post every 4 units, half a spacing in from each end: a length of 40 gives 10 posts
  // at z = 2, 6, up to 38, so the spacing carries on across a join.
  const int posts = std::max(1, static_cast<int>(std::lround(length / 4.0f)));
  const float spacing = length / static_cast<float>(posts);
  for (int i = 0; i < posts; ++i) {
    b.AddBox({-0.12f, 0.38f, (static_cast<float>(i) + 0.5f) * spacing}, {0.12f, 0.76f, 0.12f}, post);
  }
  // The beam, bulging toward the road (+x).
  AddAlongZ(b, {{0.06f, 0.48f}, {-0.06f, 0.5f}, {-0.1f, 0.6f}, {-0.06f, 0.7f}, {0.06f, 0.72f}}, length, steel);
  return b.Build("GuardRail");
}

std::shared_ptr<Mesh> RoadMeshes::ConcreteBarrier(float length) {
  MeshBuilder b;
  const Color concrete{0.7f, 0.69f, 0.66f, 1.0f};
  // A wide foot, then sides leaning in to a narrow top.
  AddAlongZ(b, {{-0.3f, 0.0f}, {0.3f, 0.0f}, {0.3f, 0.1f}, {0.1f, 0.82f}, {-0.1f, 0.82f}, {-0.3f, 0.1f}}, length, concrete);
  return b.Build("ConcreteBarrier");
}

}  // namespace engine
