/*
 * Dresses a road segment with its surface, fields, guard rails, posts and trees, a hill, and lamps
 * or turbines where the style asks for them. Meshes are built on first use, kept in function
 * statics and shared by the parts that show them. Variety comes from hashing the segment index
 * with a slot number, so an index gives the same scenery whenever it is dressed with the same
 * style. The clock mesh for the time pickup is built here too.
 */
#include "content/Roadside.h"

#include <array>
#include <cmath>
#include <map>
#include <utility>
#include <string>

#include "content/Build.h"
#include "content/Models.h"
#include "content/RoadLayout.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/SceneryMeshes.h"
#include "game/traffic/Rotator.h"

namespace content {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::Vector3;
using models::Part;
using models::Plain;

constexpr int kTreeVariants = 6;
// The rails stand just outside the barriers' inner faces.
constexpr float kRailX = kBarrierX + 0.06f;
constexpr float kPostX = kBarrierX + 0.95f;
constexpr float kGroundReach = 260.0f;

// A cheap hash of the segment and the slot, so every segment looks different but the same each run.
uint64_t Mix(int index, int slot) {
  // Unsigned arithmetic wraps on overflow, which the mixing relies on.
  uint64_t h = static_cast<uint64_t>(index) * 0x9E3779B97F4A7C15ull + static_cast<uint64_t>(slot) * 0xBF58476D1CE4E5B9ull;
  h ^= h >> 31;
  return h * 0x94D049BB133111EBull;
}
// Keeps the top 24 bits, which a float holds exactly, so the result lies in 0 to 1 and never
// reaches 1.
float Unit(uint64_t h) { return static_cast<float>(h >> 40) / static_cast<float>(1ull << 24); }

const std::shared_ptr<engine::Mesh>& Tree(bool pine, int variant) {
  static std::array<std::shared_ptr<engine::Mesh>, kTreeVariants * 2> built;
  // Pines fill places 0 to 5 and round trees 6 to 11: round variant 2 is at 8. The variant must
  // stay below kTreeVariants.
  auto& mesh = built[static_cast<size_t>(variant + (pine ? 0 : kTreeVariants))];
  if (!mesh) {
    const auto seed = static_cast<uint64_t>(variant + 1);
    mesh = pine ? engine::SceneryMeshes::PineTree(seed) : engine::SceneryMeshes::RoundTree(seed);
  }
  return mesh;
}

// Takes variants 0 to 2, which grow from 110 by 90 by 14 to 170 by 90 by 24.
const std::shared_ptr<engine::Mesh>& Hill(int variant) {
  static std::array<std::shared_ptr<engine::Mesh>, 3> built;
  auto& mesh = built[static_cast<size_t>(variant)];
  if (!mesh) {
    mesh = engine::SceneryMeshes::Hill(110.0f + 30.0f * static_cast<float>(variant), 90.0f,
                                       14.0f + 5.0f * static_cast<float>(variant), static_cast<uint64_t>(variant + 7));
  }
  return mesh;
}

// Grass from the verge out to the horizon on both sides, for a segment of that length.
std::shared_ptr<engine::Mesh> Fields(const engine::RoadOptions& road) {
  const float inner = static_cast<float>(road.lanes) * road.laneWidth * 0.5f + road.shoulder + 0.25f + road.verge;
  engine::MeshBuilder b;
  const Color grass{0.33f, 0.5f, 0.24f, 1.0f};
  for (float side : {-1.0f, 1.0f}) {
    // The grass starts half a metre inside the verge's outer edge, so the two overlap instead of
    // leaving a seam.
    const float a = side * (inner - 0.5f), c = side * kGroundReach;
    b.AddFace({{a, -0.3f, 0.0f}, {c, -0.3f, 0.0f}, {c, -0.3f, road.length}, {a, -0.3f, road.length}}, grass,
              Vector3::Up());
  }
  return b.Build("Fields");
}

const std::shared_ptr<engine::Mesh>& TurbineTower() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    const Color white{0.9f, 0.91f, 0.92f, 1.0f};
    b.AddCylinderY(Vector3::Zero(), 1.1f, 0.55f, 34.0f, 10, white, white);
    // The housing spans 33.8 to 35.4 m and so overlaps the top of the 34 m tower. Its front is at
    // z -2.6, just behind the rotor that AddTurbine hangs at -2.7; change these together.
    b.AddBox({0.0f, 34.6f, -0.8f}, {1.6f, 1.6f, 3.6f}, white);
    return b.Build("TurbineTower");
  }();
  return mesh;
}

// Three blades about the hub at the origin, in the x-y plane.
const std::shared_ptr<engine::Mesh>& TurbineRotor() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    const Color white{0.93f, 0.94f, 0.95f, 1.0f};
    for (int i = 0; i < 3; ++i) {
      b.SetPlacement(Vector3::Zero(), Quaternion::Euler(0.0f, 0.0f, 120.0f * static_cast<float>(i)));
      // Each blade runs from 0.5 to 16.5 m from the centre, so its root is hidden in the 0.7 m hub
      // cone.
      b.AddBox({0.0f, 8.5f, 0.0f}, {0.9f, 16.0f, 0.18f}, white);
    }
    b.ResetPlacement();
    b.AddConeZ({0.0f, 0.0f, -0.3f}, 0.7f, -1.4f, 10, white);
    return b.Build("TurbineRotor");
  }();
  return mesh;
}

void AddTurbine(engine::Transform* segment, Vector3 at) {
  engine::GameObject* tower = Part("Turbine", segment, TurbineTower(), Plain(), at);
  // The rotor faces the road, turning slowly in the wind.
  engine::GameObject* rotor = Part("Rotor", tower->transform(), TurbineRotor(), Plain(), {0.0f, 34.6f, -2.7f});
  auto* spin = rotor->AddComponent<Rotator>();
  // The blades lie in the x-y plane, so they turn about z.
  spin->dir = {0.0f, 0.0f, 1.0f};
  spin->speed = 40.0f;
}

}  // namespace

const std::shared_ptr<engine::Mesh>& ClockSign() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    const Color green{0.2f, 0.95f, 0.35f, 1.0f};
    const Color face{0.93f, 1.0f, 0.94f, 1.0f};
    // A disc on its edge: the bar along y laid along z.
    b.SetPlacement(Vector3::Zero(), Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // The disc is 0.16 thick and centred on the origin, so its faces end up at z -0.08 and 0.08.
    b.AddCylinderY({0.0f, -0.08f, 0.0f}, 0.75f, 0.75f, 0.16f, 20, green, face);
    b.ResetPlacement();
    // The hands are modelled upright, hence the reset before them. They reach from z -0.12 to
    // -0.08, standing on the disc's -z face.
    b.AddBox({0.0f, 0.22f, -0.1f}, {0.1f, 0.5f, 0.04f}, {0.1f, 0.3f, 0.12f, 1.0f});
    b.AddBox({0.15f, 0.0f, -0.1f}, {0.36f, 0.1f, 0.04f}, {0.1f, 0.3f, 0.12f, 1.0f});
    return b.Build("ClockSign");
  }();
  return mesh;
}

void DressSegment(engine::Transform* segment, int index, const RoadsideStyle& style) {
  const float length = style.road.length;
  struct Pieces {
    std::shared_ptr<engine::Mesh> surface, fields, rail;
  };
  static std::map<std::pair<bool, float>, Pieces> built;
  // The key holds only the centre line and the length, so roads that agree in both must also agree
  // in lanes, widths and shoulder to share these meshes. A new key yields empty pieces, which the
  // null surface reveals.
  Pieces& pieces = built[{style.road.centre == engine::RoadOptions::CentreLine::Dashed, length}];
  if (!pieces.surface) {
    pieces = {engine::RoadMeshes::Segment(style.road), Fields(style.road), engine::RoadMeshes::GuardRail(length)};
  }
  Part("Surface", segment, pieces.surface, Plain());
  Part("Fields", segment, pieces.fields, Plain());
  Part("RailLeft", segment, pieces.rail, Plain(), {-kRailX, 0.0f, 0.0f});
  // Turned to face the road, the right rail runs back from where it stands.
  Part("RailRight", segment, pieces.rail, Plain(), {kRailX, 0.0f, length}, Quaternion::Euler(0.0f, 180.0f, 0.0f));

  static const auto post = engine::SceneryMeshes::MarkerPost();
  // Starting at half a step keeps the spacing even across segments whose length is a multiple of
  // 25: on 100 m the posts stand at 12.5, 37.5, 62.5 and 87.5.
  for (float z = 12.5f; z < length; z += 25.0f) {
    Part("Post", segment, post, Plain(), {-kPostX, 0.0f, z});
    Part("Post", segment, post, Plain(), {kPostX, 0.0f, z}, Quaternion::Euler(0.0f, 180.0f, 0.0f));
  }
  if (style.lamps) {
    static const auto lamp = engine::SceneryMeshes::LampPost();
    // Lamps stand on the left only; a 120 m segment gets them at 20 and 70.
    for (float z = 20.0f; z < length; z += 50.0f) Part("Lamp", segment, lamp, Plain(), {-kPostX - 0.6f, 0.0f, z});
  }

  // Trees in loose rows on both sides, thinning out with distance from the road.
  const float verge = static_cast<float>(style.road.lanes) * style.road.laneWidth * 0.5f + style.road.shoulder + 3.5f;
  int slot = 0;
  for (float side : {-1.0f, 1.0f}) {
    // The slot advances in the loop header, so a skipped place still uses up its number, and it
    // runs on across both sides so that they differ.
    for (float z = 4.0f; z < length; z += 11.0f, ++slot) {
      const uint64_t h = Mix(index, slot);
      if (Unit(h) < 0.25f) continue;
      // Multiplying the hash draws further fractions from it. With a verge of 10.8, trees stand
      // 12.8 to 28.8 m from the middle, and about three in ten are pushed 14 m further out.
      const float x = side * (verge + 2.0f + Unit(h * 31) * 16.0f + (Unit(h * 7) < 0.3f ? 14.0f : 0.0f));
      Part("Tree", segment, Tree(style.pines, static_cast<int>(h % kTreeVariants)), Plain(),
           {x, -0.25f, z + Unit(h * 13) * 6.0f}, Quaternion::Euler(0.0f, Unit(h * 3) * 360.0f, 0.0f));
    }
  }
  // Slot 1000 lies well beyond the tree slots, of which a 120 m segment uses 22, so the hill gets
  // a hash of its own.
  const uint64_t h = Mix(index, 1000);
  const float hillSide = h % 2 ? 1.0f : -1.0f;
  Part("Hill", segment, Hill(static_cast<int>(h % 3)), Plain(), {hillSide * (95.0f + Unit(h) * 40.0f), -0.5f, length * 0.5f});
  // Turbines go on even segments only, on the side opposite the hill, 130 to 160 m out and still
  // within the grass.
  if (style.turbines && index % 2 == 0) AddTurbine(segment, {-hillSide * (130.0f + Unit(h * 5) * 30.0f), -0.3f, length * 0.3f});
}

}  // namespace content
