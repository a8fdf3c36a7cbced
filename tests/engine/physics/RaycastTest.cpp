/*
 * Checks what ray queries find in known layouts: the layers and triggers they see, the distance,
 * point and normal of the hit, and where they meet bodies that a contact has just pushed. Tests
 * place objects through the physics fixture, run a physics step and then cast rays. Expected
 * distances follow from the near faces, so a box 1 m deep centred at z = 5 is met at 4.5.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
// Layers 2, 10 and 13, one bit each: 4 + 1024 + 8192 = 9220, the number that the tests below pass
// directly.
constexpr int kTrafficMask = 1 << 2 | 1 << 10 | 1 << 13;

class RaycastTest : public PhysicsTest {
 protected:
  // Builds a dynamic box on a layer but adds no listener, since these tests look at queries and
  // not at the log.
  GameObject* Place(const std::string& name, Vector3 position, int layer, Vector3 size = {1, 1, 1}) {
    GameObject* go = Make(name, position);
    go->SetLayer(layer);
    AddBody(go, Body::Dynamic);
    AddBox(go, size);
    return go;
  }
  // Distance of the ray's hit, if any.
  std::optional<float> Probe(Vector3 origin, Vector3 direction, float maxDistance, int mask,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore) {
    RaycastHit hit;
    // A miss gives no value, so whatever is in `hit` cannot be taken for a distance.
    if (!Physics::Raycast(origin, direction, hit, maxDistance, mask, triggers)) return std::nullopt;
    return hit.distance;
  }
};

TEST_F(RaycastTest, ProbeSeesOnlyTheLayersOfItsMask) {
  EXPECT_EQ(kTrafficMask, 9220);
  Place("default", {0, 0, 5}, 0);
  Place("scenery", {0, 0, 8}, 5);
  Place("car", {0, 0, 12}, 10);
  Place("bike", {0, 0, 15}, 2);
  Place("police", {0, 0, 20}, 13);
  // Nearer than the car and on a layer of the mask, but it starts at x = 2.5 and the ray runs
  // along x = 0.
  Place("beside", {3, 0, 10}, 10);
  RunSteps(1);

  struct Case {
    int mask;
    float maxDistance;
    std::optional<float> distance;
  };
  // The car's near face is at 12 - 0.5 = 11.5. A reach of exactly 11.5 still finds it and 11.4
  // does not; a mask of 0 sees nothing.
  const Case cases[] = {
      {9220, kInfinity, 11.5f},       {9220, 11.5f, 11.5f},   {9220, 11.4f, std::nullopt},
      {1 << 2, kInfinity, 14.5f},     {1 << 13, 100, 19.5f},  {Physics::kAllLayers, kInfinity, 4.5f},
      {1 << 5 | 1 << 13, 10, 7.5f},   {0, kInfinity, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " max " << c.maxDistance);
    const std::optional<float> d = Probe({0, 0, 0}, {0, 0, 1}, c.maxDistance, c.mask);
    ASSERT_EQ(d.has_value(), c.distance.has_value());
    if (d) {
      EXPECT_FLOAT_EQ(*d, *c.distance);
    }
  }

  RaycastHit hit;
  // The direction has length 2, yet the hit point is the same as for a unit vector: only its
  // direction counts.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 2}, hit, kInfinity, 9220));
  EXPECT_EQ(hit.collider->gameObject()->name(), "car");
  EXPECT_EQ(hit.point, Vector3(0, 0, 11.5f));
  EXPECT_EQ(hit.normal, Vector3(0, 0, -1));
  // This overload fills in no hit and takes the reach as its third argument: 10 falls short of the
  // car at 11.5 and 12 does not.
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 10, 9220) == false);
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, 12, 9220));
}

TEST_F(RaycastTest, ProbeFromInsideABodyIgnoresItAndTriggersUnlessAsked) {
  GameObject* self = Place("self", {0, 0, 0}, 10, {2, 1, 4});
  GameObject* zone = Make("zone", {0, 0, 6});
  zone->SetLayer(10);
  AddBox(zone, {4, 4, 1}, true);
  Place("ahead", {0, 0, 10}, 10);
  RunSteps(1);

  const Vector3 origin = self->transform()->position();
  RaycastHit hit;
  // The ray's own box is on layer 10 and thus in the mask; it is passed over because the ray
  // starts inside it.
  ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit, 10, 9220));
  EXPECT_EQ(hit.collider->gameObject()->name(), "ahead");
  EXPECT_FLOAT_EQ(hit.distance, 9.5f);
  // With triggers included, the zone's near face at 6 - 0.5 = 5.5 comes before the box at 9.5.
  ASSERT_TRUE(Physics::Raycast(origin, {0, 0, 1}, hit, 10, 9220, QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject()->name(), "zone");
  EXPECT_FLOAT_EQ(hit.distance, 5.5f);
  EXPECT_FALSE(Physics::Raycast(origin, {0, 0, -1}, 10, 9220)) << "nothing behind but itself";
}

TEST_F(RaycastTest, DistancesAreExactForTurnedScaledBoxesAndSpheres) {
  GameObject* turned = Place("turned", {0, 0, 10}, 0, {2, 2, 2});
  turned->transform()->SetEulerAngles({0, 45, 0});  // an edge faces the ray
  GameObject* parent = Make("parent", {20, 0, 0});
  // Attached while the parent still has a scale of 1, so the local offset is 10 in z. The scaling
  // that follows multiplies this offset as well as the size.
  Place("scaled", {20, 0, 10}, 0)->transform()->SetParent(parent->transform());
  parent->transform()->SetLocalScale({3, 3, 3});  // the 1 m box becomes 3 m, centred at z = 30
  GameObject* ball = Make("ball", {40, 0, 30});
  AddBody(ball, Body::Dynamic);
  ball->AddComponent<SphereCollider>()->SetRadius(1.5f);
  RunSteps(1);

  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // A square with 2 m sides has a half diagonal of √2, so the edge facing the ray is about 8.586 m
  // away.
  EXPECT_NEAR(hit.distance, 10 - std::sqrt(2.0f), 1e-5f);
  ASSERT_TRUE(Physics::Raycast({20, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject()->name(), "scaled");
  EXPECT_NEAR(hit.distance, 30 - 1.5f, 1e-5f);
  // Off the ball's centre by 1 m: it meets the surface √(1.5² − 1²) before the centre plane.
  ASSERT_TRUE(Physics::Raycast({41, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 30 - std::sqrt(1.25f), 1e-5f);
  // The normal runs from the centre to the hit point, (1, 0, -√1.25), divided by the radius of
  // 1.5.
  EXPECT_NEAR(hit.normal.x, 1 / 1.5f, 1e-5f);
  EXPECT_NEAR(hit.normal.z, -std::sqrt(1.25f) / 1.5f, 1e-5f);
  // Passes 1.6 m from the centre, just outside the radius.
  EXPECT_FALSE(Physics::Raycast({41.6f, 0, 0}, {0, 0, 1}));
}

TEST_F(RaycastTest, ProbesSeeAPushedBodyWithItsPartsAndRidersWhereThePushLeftThem) {
  MakeBox("wall", {5, 0, 0}, {1, 2, 200}, Body::None);  // inner face x = 4.5
  GameObject* car = MakeBox("car", {3.6f, 0, 0}, {2, 1, 4}, Body::Dynamic);
  // The wall ends at y = 1 and this part begins at y = 1.5, as the others lie higher still. Only
  // the car's own box touches the wall, and the rest has to follow its push.
  GameObject* part = Make("part", {3.6f, 2, 0}, car->transform());
  AddBox(part, {2, 1, 1});
  GameObject* sensor = Make("sensor", {3.6f, 4, 0}, car->transform());
  AddBox(sensor, {2, 1, 1}, true);
  // Has a dynamic body of its own but hangs under the car, so it must be carried along by the push
  // as well.
  GameObject* rider = MakeBox("rider", {3.6f, 6, 0}, {2, 1, 1}, Body::Dynamic);
  rider->transform()->SetParent(car->transform());
  RunSteps(1);
  // The car ran 0.1 m into the wall and was pushed out to within the contact slop.
  ASSERT_NEAR(car->transform()->position().x, 3.505f, 1e-4f);

  const struct {
    const char* what;
    float height;
  } cases[] = {{"the body", 0}, {"a part", 2}, {"a volume", 4}, {"a body riding on it", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<float> d =
        Probe({-10, c.height, 0}, {1, 0, 0}, kInfinity, Physics::kAllLayers, QueryTriggerInteraction::Collide);
    // The left face is 1 m left of the centre, so the distance from x = -10 is 12.505. A miss
    // becomes -1 and fails the check.
    EXPECT_NEAR(d.value_or(-1), 10 + 3.505f - 1, 1e-4f);
  }
}

TEST_F(RaycastTest, LaneProbesReachAThousandMetres) {
  Place("near", {0, 0, 900}, 10);
  Place("far", {4, 0, 1100}, 10);
  RunSteps(1);
  EXPECT_NEAR(Probe({0, 0, 0}, {0, 0, 1}, 1000, 9220).value_or(-1), 899.5f, 1e-3f);
  // The near face at 1100 - 0.5 = 1099.5 is beyond the reach of 1000; the same ray without a limit
  // finds it.
  EXPECT_FALSE(Probe({4, 0, 0}, {0, 0, 1}, 1000, 9220));
  EXPECT_NEAR(Probe({4, 0, 0}, {0, 0, 1}, kInfinity, 9220).value_or(-1), 1099.5f, 1e-3f);
}

TEST_F(RaycastTest, EquallyNearHitsGoToTheColliderCreatedFirst) {
  Place("first", {0, 0, 5}, 10, {1, 1, 1});
  Place("second", {0, 0, 5.5f}, 10, {1, 1, 2});  // same near face at z = 4.5
  RunSteps(1);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 20, 9220));
  EXPECT_EQ(hit.collider->gameObject()->name(), "first");
}

}  // namespace
}  // namespace engine::test
