/*
 * Tests the meshes that the vehicle, road and scenery builders generate, and the Mesh and
 * MeshBuilder classes beneath them. One table of named meshes with triangle budgets feeds a single
 * loop that checks structure, normals, winding and colours, so a new mesh is covered by adding a
 * row. Separate tests pin what that loop cannot see: how vehicles sit on the ground, repeatability
 * by seed, lane positions and dash spacing, the wording of validation faults, and which way built
 * faces look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/RoadMeshes.h"
#include "engine/render/SceneryMeshes.h"
#include "engine/render/VehicleMeshes.h"

using namespace engine;

namespace {

struct Case {
  std::string name;
  std::shared_ptr<Mesh> mesh;
  int triangleBudget;  // low poly: phones draw dozens of these each frame
};

// Optional parts join the list only when the builder returns them. A null body, trim, brake light
// or wheel mesh still gets a row, so the test reports it by name instead of passing over it.
std::vector<Case> AllMeshes() {
  std::vector<Case> cases;
  const std::pair<VehicleKind, const char*> kinds[] = {
      {VehicleKind::Hatchback, "Hatchback"}, {VehicleKind::Sedan, "Sedan"}, {VehicleKind::Van, "Van"},
      {VehicleKind::Truck, "Truck"},         {VehicleKind::SportsCar, "SportsCar"},
      {VehicleKind::PoliceCar, "PoliceCar"}, {VehicleKind::Motorbike, "Motorbike"}};
  for (const auto& [kind, name] : kinds) {
    const VehicleParts p = VehicleMeshes::Build(kind);
    // The suffixes below are plain literals, and two C strings cannot be joined with +, so one
    // side has to be a std::string.
    const std::string n = name;
    cases.push_back({n + ".body", p.body, 300});
    cases.push_back({n + ".trim", p.trim, 800});
    cases.push_back({n + ".brakeLights", p.brakeLights, 50});
    cases.push_back({n + ".wheel", p.wheel, 300});
    // std::pair decays the literals to const char*, which gives the four pairs one common type
    // although the names differ in length. Without that the braced list would not deduce.
    for (const auto& [part, mesh] : {std::pair{".blueBeacon", p.blueBeacon}, std::pair{".redBeacon", p.redBeacon},
                                     std::pair{".rider", p.rider}, std::pair{".handlebar", p.handlebar}}) {
      if (mesh) cases.push_back({n + part, mesh, 400});
    }
  }
  cases.push_back({"SteeringWheel", VehicleMeshes::SteeringWheel(), 300});
  cases.push_back({"Needle", VehicleMeshes::Needle(), 40});
  cases.push_back({"Flame", VehicleMeshes::Flame(), 60});
  cases.push_back({"BlobShadow", VehicleMeshes::BlobShadow(2, 4), 20});
  cases.push_back({"Road.dashed", RoadMeshes::Segment(), 200});
  cases.push_back({"Road.doubleSolid", RoadMeshes::Segment({.lanes = 4, .centre = RoadOptions::CentreLine::DoubleSolid}), 200});
  cases.push_back({"Road.threeLanes", RoadMeshes::Segment({.lanes = 3, .length = 25}), 200});
  cases.push_back({"GuardRail", RoadMeshes::GuardRail(), 200});
  cases.push_back({"ConcreteBarrier", RoadMeshes::ConcreteBarrier(), 60});
  for (uint64_t seed : {1u, 2u, 99u}) {
    cases.push_back({"PineTree." + std::to_string(seed), SceneryMeshes::PineTree(seed), 120});
    cases.push_back({"RoundTree." + std::to_string(seed), SceneryMeshes::RoundTree(seed), 120});
    cases.push_back({"Hill." + std::to_string(seed), SceneryMeshes::Hill(60, 40, 12, seed), 200});
  }
  cases.push_back({"LampPost", SceneryMeshes::LampPost(), 100});
  cases.push_back({"MarkerPost", SceneryMeshes::MarkerPost(), 60});
  return cases;
}

TEST(ProceduralMeshTest, EveryMeshIsWellFormedAndCheap) {
  for (const Case& c : AllMeshes()) {
    // The checks below are mostly fatal ones, which end the whole test at the first bad mesh, so
    // the trace is what tells you which mesh it was.
    SCOPED_TRACE(c.name);
    ASSERT_NE(c.mesh, nullptr);
    const Mesh& m = *c.mesh;
    EXPECT_EQ(m.Validate(), "");
    ASSERT_GT(m.triangleCount(), 0);
    EXPECT_LE(m.triangleCount(), c.triangleBudget);
    // The sizes must match before the loop below looks up normals by vertex index.
    ASSERT_EQ(m.normals().size(), m.vertices().size());
    ASSERT_EQ(m.colors().size(), m.vertices().size());
    for (const Vector3& n : m.normals()) ASSERT_NEAR(n.magnitude(), 1.0f, 1e-4f);
    const auto& v = m.vertices();
    const auto& t = m.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      // The cross product of two edges points along the face and is twice the triangle's area
      // long, so a length near zero means the corners coincide or lie on one line.
      const Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      ASSERT_GT(face.magnitude(), 1e-7f) << "degenerate triangle " << i / 3;
      // Flat shading: each corner carries its face's normal, and the winding agrees with it.
      for (size_t k = 0; k < 3; ++k) {
        // A dot product of 0.999 allows about 2.6 degrees of error. A vertex shared by two faces
        // at an angle would fail here, so such faces need their own copies of the corner.
        ASSERT_GT(Vector3::Dot(face.normalized(), m.normals()[t[i + k]]), 0.999f) << "triangle " << i / 3;
      }
    }
    for (const Color& col : m.colors()) {
      ASSERT_TRUE(col.r >= 0 && col.r <= 1 && col.g >= 0 && col.g <= 1 && col.b >= 0 && col.b <= 1);
    }
  }
}

TEST(ProceduralMeshTest, VehiclesStandOnTheGroundFacingForward) {
  for (VehicleKind kind : {VehicleKind::Hatchback, VehicleKind::Sedan, VehicleKind::Van, VehicleKind::Truck,
                           VehicleKind::SportsCar, VehicleKind::PoliceCar, VehicleKind::Motorbike}) {
    const VehicleParts p = VehicleMeshes::Build(kind);
    SCOPED_TRACE(static_cast<int>(kind));
    const Mesh::Bounds& b = p.body->bounds();
    ASSERT_FALSE(p.wheelPositions.empty());
    // Extents are half sizes, so for an upright wheel extents.y is its radius.
    for (const Vector3& w : p.wheelPositions) {
      // Each wheel touches the ground: its centre sits one radius up.
      EXPECT_NEAR(w.y - p.wheel->bounds().extents.y, 0.0f, 0.01f);
    }
    EXPECT_GT(p.size.z, p.size.x) << "longer than wide";
    // The body's front may reach half the stated length and no further, which ties size.z to a
    // vehicle centred on its origin.
    EXPECT_LE(b.center.z + b.extents.z, p.size.z * 0.5f + 0.01f);
    EXPECT_LT(p.exhaustPosition.z, 0.0f) << "the flame is at the back";
    EXPECT_LT(p.mirrorPosition.y, p.size.y);
    // Comparing two booleans checks both directions: a police car must have the beacon, and the
    // other kinds must not.
    EXPECT_EQ(p.blueBeacon != nullptr, kind == VehicleKind::PoliceCar);
    EXPECT_EQ(p.rider != nullptr, kind == VehicleKind::Motorbike);
  }
}

TEST(ProceduralMeshTest, SceneryIsRepeatableBySeed) {
  // Vertices are compared exactly and in order. The check on seeds 7 and 8 below catches a builder
  // that ignores its seed, which the equal pairs alone would let through.
  auto same = [](const std::shared_ptr<Mesh>& a, const std::shared_ptr<Mesh>& b) { return a->vertices() == b->vertices(); };
  EXPECT_TRUE(same(SceneryMeshes::PineTree(7), SceneryMeshes::PineTree(7)));
  EXPECT_FALSE(same(SceneryMeshes::PineTree(7), SceneryMeshes::PineTree(8)));
  EXPECT_TRUE(same(SceneryMeshes::Hill(50, 40, 10, 3), SceneryMeshes::Hill(50, 40, 10, 3)));
}

TEST(ProceduralMeshTest, RoadLanesAndSeamlessMarks) {
  const RoadOptions road{.lanes = 4, .laneWidth = 3.5f, .length = 40};
  // Four lanes of 3.5 make 14 across, from -7 to 7. The first centre is half a lane in, at -5.25,
  // and the others follow in steps of 3.5.
  EXPECT_EQ(RoadMeshes::LaneCentres(road), (std::vector<float>{-5.25f, -1.75f, 1.75f, 5.25f}));
  // Lay two segments end to end: the dash pattern keeps its rhythm across the joint.
  const auto m = RoadMeshes::Segment(road);
  float firstStart = 1e9f, lastEnd = -1e9f;
  for (const Vector3& p : m->vertices()) {
    // Counted from zero, lanes 1 and 2 have their centres at -1.75 and 1.75 and so meet at x = 0.
    // The height test keeps the raised marks and drops the road surface under them.
    if (std::fabs(p.x + 1.75f - 1.75f) < 0.1f && p.y > 0.005f) {  // the dashes between lanes 1 and 2
      firstStart = std::min(firstStart, p.z);
      lastEnd = std::max(lastEnd, p.z);
    }
  }
  // The gap before the first dash must equal the gap after the last. If the first starts at 2, the
  // last has to end at 38 on this 40 long segment.
  EXPECT_NEAR(firstStart, road.length - lastEnd, 1e-3f);
}

TEST(MeshTest, ValidateNamesTheFault) {
  Mesh m("m");
  m.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  // Three vertices allow the values 0 to 2. The message names the position in the index list,
  // which is 2, not the bad value 3 stored there.
  m.SetTriangles({0, 1, 3});
  EXPECT_EQ(m.Validate(), "index 2 is out of range");
  m.SetTriangles({0, 1});
  EXPECT_EQ(m.Validate(), "the index count is not a multiple of three");
  m.SetTriangles({0, 2, 1});
  m.SetColors({Color::White()});
  EXPECT_EQ(m.Validate(), "colours do not match the vertices");
  // An empty colour list means the mesh has no colours and is valid, whereas one colour for three
  // vertices is not.
  m.SetColors({});
  EXPECT_EQ(m.Validate(), "");
  m.RecalculateNormals();
  EXPECT_EQ(m.normals()[0], Vector3(0, 0, -1)) << "clockwise from -z faces -z";
  EXPECT_EQ(m.bounds().center, Vector3(0.5f, 0.5f, 0));
}

TEST(MeshBuilderTest, FacesWindTheEnginesWayWhateverTheInputOrder) {
  for (bool reversed : {false, true}) {
    MeshBuilder b;
    std::vector<Vector3> quad = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    if (reversed) std::reverse(quad.begin(), quad.end());
    // The last argument says which way the face should look. The builder has to reorder the
    // corners to suit it, so both passes must end with the same normal.
    b.AddFace(quad, Color::White(), Vector3::Up());
    const auto m = b.Build("q");
    ASSERT_EQ(m->triangleCount(), 2);
    EXPECT_EQ(m->normals()[0], Vector3::Up());
  }
  MeshBuilder box;
  box.AddBox({0, 0, 0}, {2, 2, 2}, Color::White());
  const auto m = box.Build("box");
  EXPECT_EQ(m->triangleCount(), 12);
  for (size_t i = 0; i < m->vertices().size(); ++i) {
    // The box is centred on the origin, so a corner's position already points outward. For corner
    // (1, 1, 1) on the +x face the dot product is 1, and a face wound the wrong way would give -1.
    EXPECT_GT(Vector3::Dot(m->normals()[i], m->vertices()[i]), 0.0f) << "every face of a box looks outward";
  }
}

}  // namespace
