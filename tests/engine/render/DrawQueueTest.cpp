#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// Surfaces are told apart by where they stand: x is their name, z how far they are.
Matrix4x4 At(float x, float z, Vector3 scale = Vector3::One()) {
  return Matrix4x4::TRS({x, 0, z}, Quaternion::Identity(), scale);
}

// The x of every instance, batch by batch.
using Places = std::vector<std::vector<float>>;

class DrawQueueTest : public testing::Test {
 protected:
  DrawQueueTest() { glass.transparent = true; }

  // Adds a surface whose centre, seen from the camera, is its place.
  void Add(const Mesh& mesh, const Material& material, float x, float z, Vector3 scale = Vector3::One()) {
    queue.Add(mesh, material, At(x, z, scale), {x, 0, z});
  }
  Places PlacesIn(const std::vector<DrawQueue::Batch>& batches) const {
    Places places;
    for (const DrawQueue::Batch& b : batches) {
      places.emplace_back();
      for (uint32_t i = b.first; i < b.first + b.count; ++i) places.back().push_back(queue.instances()[i].m[3][0]);
    }
    return places;
  }

  Mesh box{"box"}, tree{"tree"};
  Material plain{"plain"}, paint{"paint"}, glass{"glass"};
  DrawQueue queue;
};

TEST_F(DrawQueueTest, OpaqueSurfacesGroupByMeshAndMaterialInTheOrderAddedAndRunNearestFirstWithin) {
  Add(box, plain, 1, 30);
  Add(box, plain, 2, 10);
  Add(tree, plain, 3, 5);
  Add(box, paint, 4, 15);
  Add(box, plain, 5, 20);
  queue.Build();
  ASSERT_EQ(queue.opaque().size(), 3u);
  EXPECT_EQ(queue.opaque()[0].mesh, &box);
  EXPECT_EQ(queue.opaque()[0].material, &plain);
  EXPECT_EQ(queue.opaque()[1].mesh, &tree);
  EXPECT_EQ(queue.opaque()[2].material, &paint);
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{2, 5, 1}, {3}, {4}}));
  EXPECT_TRUE(queue.transparent().empty());
}

// Cars added one after another, each a shell with glass and a lamp laid on it: the shells of every
// car draw before any glass, and the glass before any lamp, however the batches gather them.
TEST_F(DrawQueueTest, ALowerRenderQueueDrawsFirstWhateverTheOrderAdded) {
  Material shell{"shell"}, otherShell{"other shell"}, lamp{"lamp"};
  shell.renderQueue = otherShell.renderQueue = -1;
  lamp.renderQueue = 1;
  Add(tree, plain, 1, 10);  // the road before the cars
  for (const auto& [paintOf, z] : {std::pair{&shell, 20.0f}, std::pair{&otherShell, 30.0f}, std::pair{&shell, 5.0f}}) {
    Add(box, *paintOf, z + 0.1f, z);
    Add(tree, paint, z + 0.2f, z);
    Add(box, lamp, z + 0.3f, z);
  }
  queue.Build();
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{5.1f, 20.1f}, {30.1f}, {1}, {5.2f, 20.2f, 30.2f}, {5.3f, 20.3f, 30.3f}}));
}

TEST_F(DrawQueueTest, AMirroredPlaceTurnsTheWindingSoItDrawsApart) {
  Add(box, plain, 1, 10);
  Add(box, plain, 2, 20, {-1, 1, 1});
  Add(box, plain, 3, 30);
  queue.Build();
  ASSERT_EQ(queue.opaque().size(), 2u);
  EXPECT_FALSE(queue.opaque()[0].mirrored);
  EXPECT_TRUE(queue.opaque()[1].mirrored);
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{1, 3}, {2}}));
}

// Opaque places go by how far they are in any direction, so ground reaching back under the
// camera waits for what stands close in front; transparent ones by how far along the view.
TEST_F(DrawQueueTest, OpaqueOrderIsDistanceTransparentOrderIsDepthAlongTheView) {
  queue.Add(box, plain, At(2, 0), {0, 0, -40});  // mostly behind, its front under the camera
  queue.Add(box, plain, At(1, 0), {0, 0, 6});
  queue.Add(box, glass, At(3, 0), {30, 0, 5});
  queue.Add(tree, glass, At(4, 0), {0, 0, 8});
  queue.Build();
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{1, 2}}));
  EXPECT_EQ(PlacesIn(queue.transparent()), (Places{{4}, {3}})) << "far to near along the axis";
}

TEST_F(DrawQueueTest, TransparentSurfacesKeepFarToNearOrderAndMergeOnlyNeighbours) {
  struct Case {
    const char* what;
    std::vector<std::pair<const Mesh*, float>> added;  // mesh and depth; x is the position in the list
    Places expected;
  };
  const Case cases[] = {
      {"a different mesh between two alike keeps them apart",
       {{&box, 10}, {&tree, 20}, {&box, 30}},
       {{2}, {1}, {0}}},
      {"neighbours alike share a batch", {{&box, 35}, {&tree, 10}, {&box, 40}}, {{2, 0}, {1}}},
      {"equal depths keep the order they came in", {{&tree, 5}, {&box, 5}, {&tree, 5}}, {{0}, {1}, {2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    queue.Clear();
    for (size_t i = 0; i < c.added.size(); ++i) Add(*c.added[i].first, glass, static_cast<float>(i), c.added[i].second);
    queue.Build();
    EXPECT_TRUE(queue.opaque().empty());
    EXPECT_EQ(PlacesIn(queue.transparent()), c.expected);
  }
}

// Pointers order the groups in memory; the picture must not depend on where things were allocated.
TEST_F(DrawQueueTest, EqualDistancesDrawInTheOrderAdded) {
  Mesh a{"a"}, b{"b"}, c{"c"};
  for (const Mesh* first : {&a, &c}) {
    SCOPED_TRACE(first->name());
    queue.Clear();
    const Mesh* order[] = {first, &b, first == &a ? &c : &a};
    for (int i = 0; i < 3; ++i) queue.Add(*order[i], plain, At(static_cast<float>(i), 0), {0, 0, 10});
    queue.Build();
    ASSERT_EQ(queue.opaque().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(queue.opaque()[static_cast<size_t>(i)].mesh, order[i]);
  }
}

TEST_F(DrawQueueTest, APlaceThatIsNotANumberIsLeftOutAndTheRestStillSort) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  Add(box, plain, 1, 20);
  queue.Add(box, plain, At(2, 0), {nan, nan, nan});
  queue.Add(box, glass, At(3, 0), {0, 0, std::numeric_limits<float>::infinity()});
  Add(box, plain, 4, 10);
  queue.Build();
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{4, 1}}));
  EXPECT_TRUE(queue.transparent().empty());
}

TEST_F(DrawQueueTest, ClearStartsTheNextFrameEmpty) {
  Add(box, plain, 1, 10);
  Add(box, glass, 2, 10);
  queue.Build();
  queue.Clear();
  Add(tree, plain, 3, 5);
  queue.Build();
  EXPECT_EQ(PlacesIn(queue.opaque()), (Places{{3}}));
  EXPECT_TRUE(queue.transparent().empty());
  EXPECT_EQ(queue.instances().size(), 1u);
}

}  // namespace
