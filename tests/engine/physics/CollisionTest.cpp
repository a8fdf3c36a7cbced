/*
 * Checks which pairs of colliders report to their listeners, what those reports contain and how
 * touching bodies are pushed apart. Tests build boxes through the physics fixture, run a fixed
 * number of physics steps and compare the log the listeners share, in its exact order, and the
 * positions and velocities that result. Two tables feed parameterised tests, one for kinds of
 * bodies and one for changes of parent. The expected numbers rest on a physics step of 0.02 s and
 * on a contact slop of 0.005 m, the overlap that a push leaves in place.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One overlapping pair, each side with its kind of body and whether it is a trigger, and the stem
// of the report expected: "Collision", "Trigger" or nothing.
struct RuleCase {
  const char* name;
  Body bodyA;
  bool triggerA;
  Body bodyB;
  bool triggerB;
  const char* report;  // "" when the pair reports nothing
};

// GoogleTest finds this overload by the argument's namespace and prints the name instead of the
// bytes of the struct.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

class CollisionRulesTest : public PhysicsTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(CollisionRulesTest, OverlappingPairReportsByItsBodiesAndTriggers) {
  const RuleCase& c = GetParam();
  MakeBox("a", {0, 0, 0}, {1, 1, 1}, c.bodyA, c.triggerA);
  // Boxes 1 m wide with centres 0.5 m apart overlap by half a metre from the first step on, so
  // only the rules decide what is reported.
  MakeBox("b", {0.5f, 0, 0}, {1, 1, 1}, c.bodyB, c.triggerB);
  RunSteps(1);
  const std::string report = c.report;
  if (report.empty()) {
    EXPECT_THAT(log, IsEmpty());
  } else {
    // The stem is completed here: "Collision" gives "a CollisionEnter b". Both sides hear of the
    // pair, the box created first before the other.
    EXPECT_THAT(log, ElementsAre("a " + report + "Enter b", "b " + report + "Enter a"));
  }
}

// The cases follow two rules. Two solids report a collision when at least one of them has a
// dynamic body, so a kinematic body against a static solid gives nothing. A pair with a trigger
// reports when at least one side has a body of either kind, so a static trigger on a static solid
// gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Pairs, CollisionRulesTest,
    ::testing::Values(RuleCase{"StaticSolids", Body::None, false, Body::None, false, ""},
                      RuleCase{"StaticTriggerAndStaticSolid", Body::None, true, Body::None, false, ""},
                      RuleCase{"KinematicSolids", Body::Kinematic, false, Body::Kinematic, false, ""},
                      RuleCase{"KinematicAndStaticSolid", Body::Kinematic, false, Body::None, false, ""},
                      RuleCase{"DynamicAndStaticSolid", Body::Dynamic, false, Body::None, false, "Collision"},
                      RuleCase{"DynamicAndKinematic", Body::Dynamic, false, Body::Kinematic, false, "Collision"},
                      RuleCase{"DynamicSolids", Body::Dynamic, false, Body::Dynamic, false, "Collision"},
                      RuleCase{"StaticTriggerAndKinematic", Body::None, true, Body::Kinematic, false, "Trigger"},
                      RuleCase{"KinematicTriggerAndStaticSolid", Body::Kinematic, true, Body::None, false, "Trigger"},
                      RuleCase{"DynamicTriggerAndStaticTrigger", Body::Dynamic, true, Body::None, true, "Trigger"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoredLayersNeitherCollideNorTrigger) {
  GameObject* car = MakeBox("car", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
  GameObject* wall = MakeBox("wall", {0.5f, 0, 0}, {1, 1, 1}, Body::None);
  GameObject* pickup = MakeBox("pickup", {-0.5f, 0, 0}, {1, 1, 1}, Body::None, true);
  car->SetLayer(8);
  wall->SetLayer(9);
  pickup->SetLayer(9);
  // Set as (9, 8) and asked for as (8, 9): the order of the two layers does not matter.
  Physics::IgnoreLayerCollision(9, 8);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(8, 9));
  RunSteps(2);
  EXPECT_THAT(log, IsEmpty());
  // Ignoring the pair switches off the push as well as the reports: the car stays where it is,
  // half a metre inside the wall.
  EXPECT_FLOAT_EQ(car->transform()->position().x, 0.0f);

  // Passing false lifts the rule again. The overlap was there all along, but it counts as new now
  // and is reported as an enter.
  Physics::IgnoreLayerCollision(8, 9, false);
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("car CollisionEnter wall", "wall CollisionEnter car", "car TriggerEnter pickup",
                               "pickup TriggerEnter car"));
}

TEST_F(PhysicsTest, CollisionsGoToTheBodyObjectAndTriggersToTheColliderObject) {
  // A car body whose bumper (solid) and sensor (trigger) are children; a wall ahead.
  GameObject* car = Make("car", {0, 0, 0});
  // The only body is on the car, which has no collider of its own; the colliders of its children
  // belong to this body.
  Rigidbody* body = AddBody(car, Body::Dynamic);
  body->SetVelocity({0, 0, 5});
  Listen(car);
  GameObject* bumper = Make("bumper", {0, 0, 2}, car->transform());
  BoxCollider* bumperCollider = AddBox(bumper, {1, 1, 1});
  Listen(bumper);
  GameObject* sensor = Make("sensor", {0, 0, 2.5f}, car->transform());
  AddBox(sensor, {1, 1, 1}, true);
  Listen(sensor);
  // The wall's near face is at 3 - 0.5 = 2.5, exactly at the bumper's front, 2 + 0.5. The sensor
  // reaches 3.0 and so overlaps the wall already.
  GameObject* wall = MakeBox("wall", {0, 0, 3}, {10, 2, 1}, Body::None);
  const Recorder& carEars = *car->GetComponent<Recorder>();
  const Recorder& wallEars = *wall->GetComponent<Recorder>();

  RunSteps(1);  // the car rolls 0.1 m, the bumper 0.1 m into the wall
  EXPECT_THAT(log, ElementsAre("car CollisionEnter wall", "wall CollisionEnter car", "sensor TriggerEnter wall",
                               "wall TriggerEnter sensor"));
  EXPECT_EQ(bumperCollider->attachedRigidbody(), body);

  const Collision& atCar = carEars.lastCollision;
  EXPECT_EQ(atCar.gameObject, wall);
  EXPECT_EQ(atCar.collider, wall->GetComponent<BoxCollider>());
  EXPECT_EQ(atCar.rigidbody, nullptr);
  // The listener's velocity less that of the other side, as it was before the contact removed it:
  // 5 - 0 here and 0 - 5 in the wall's report.
  EXPECT_EQ(atCar.relativeVelocity, Vector3(0, 0, 5));
  ASSERT_GE(atCar.contacts().size(), 1u);
  for (const ContactPoint& p : atCar.contacts()) {
    // The normal points from the other object towards the listener, so it is -1 here and +1 in the
    // wall's report. A negative separation is the depth of the overlap.
    EXPECT_NEAR(p.normal.z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.separation, -0.1f, 1e-4f);
    // Halfway between the bumper's front at 2.6 and the wall's face at 2.5.
    EXPECT_NEAR(p.point.z, 2.55f, 1e-4f);
  }
  const Collision& atWall = wallEars.lastCollision;
  EXPECT_EQ(atWall.gameObject, car);
  EXPECT_EQ(atWall.collider, bumperCollider);
  EXPECT_EQ(atWall.rigidbody, body);
  EXPECT_EQ(atWall.relativeVelocity, Vector3(0, 0, -5));
  ASSERT_GE(atWall.contacts().size(), 1u);
  EXPECT_NEAR(atWall.contacts()[0].normal.z, 1.0f, 1e-5f);

  // Pushed back out, its speed into the wall gone: the next step it rests against the wall.
  EXPECT_NEAR(car->transform()->position().z, 0.005f, 1e-4f);
  EXPECT_EQ(body->velocity(), Vector3::Zero());
  log.clear();
  RunSteps(1);
  // The push undid 0.095 m of the 0.1 m, so the pair still overlaps by the slop and reports a
  // stay, not an exit and a new enter.
  EXPECT_THAT(log, ElementsAre("car CollisionStay wall", "wall CollisionStay car", "sensor TriggerStay wall",
                               "wall TriggerStay sensor"));
  EXPECT_EQ(carEars.lastCollision.relativeVelocity, Vector3::Zero());
}

// One change of parent for a trigger volume that keeps overlapping a wall, with the reports
// expected before and after it, stays left out.
struct MoveCase {
  const char* name;
  const char* from;  // the body the volume rides on at first; "" for none
  const char* to;    // the one it is put under
  int depth;         // empty objects between the volume and its body; the topmost is moved
  std::vector<std::string> before;
  std::vector<std::string> after;
};

void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }

class ColliderMoveTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(ColliderMoveTest, VolumePutUnderAnotherBodyIsItsFromTheNextStep) {
  const MoveCase& c = GetParam();
  // A pair of colliders meets as other colliders when another body takes one of them.
  MakeBox("wall", {0, 0, 0}, {1, 1, 1}, Body::None);
  // The two bodies carry neither colliders nor listeners, so only the wall and the volume can
  // report.
  Transform* bodies[] = {Make("carA", {10, 0, 0})->transform(), Make("carB", {20, 0, 0})->transform()};
  for (Transform* t : bodies) AddBody(t->gameObject(), Body::Kinematic);
  // An empty name matches neither body and gives null, which stands for no parent.
  const auto parentNamed = [&](std::string_view name) -> Transform* {
    for (Transform* t : bodies) {
      if (t->gameObject()->name() == name) return t;
    }
    return nullptr;
  };
  Transform* top = nullptr;
  Transform* parent = parentNamed(c.from);
  // Builds a chain in which each link is the child of the one before, and keeps the first link in
  // `top`: that is the one moved later, taking the volume along. With depth 0 there is no link,
  // and `top` becomes the volume itself.
  for (int i = 0; i < c.depth; ++i) {
    parent = Make("link", {0.5f, 0, 0}, parent)->transform();
    if (!top) top = parent;
  }
  GameObject* volume = MakeBox("volume", {0.5f, 0, 0}, {1, 1, 1}, Body::None, true);
  volume->transform()->SetParent(parent);
  if (!top) top = volume->transform();
  RunSteps(2);
  EXPECT_THAT(Changes(), ::testing::ElementsAreArray(c.before));

  log.clear();
  top->SetParent(parentNamed(c.to));
  // Two steps rather than one, so that a change reported a second time would show in the log.
  RunSteps(2);
  EXPECT_THAT(Changes(), ::testing::ElementsAreArray(c.after));
  // Changing the parent keeps the world position. The volume overlapped the wall throughout, so
  // the reports come from its change of owner alone.
  EXPECT_EQ(volume->transform()->position(), Vector3(0.5f, 0, 0));
}

const std::vector<std::string> kVolumeEnters = {"wall TriggerEnter volume", "volume TriggerEnter wall"};
const std::vector<std::string> kVolumeExits = {"wall TriggerExit volume", "volume TriggerExit wall"};
// Passing from one body to another ends the old pair and starts a new one, hence the exits and
// then the enters, although nothing has moved.
const std::vector<std::string> kVolumeChangesBody = {"wall TriggerExit volume", "volume TriggerExit wall",
                                                     "wall TriggerEnter volume", "volume TriggerEnter wall"};

// When the volume goes from a body to none, neither side has a body left and the pair ends. Depths
// 2 and 6 make the change that many links above the volume, so the new owner has to be noticed
// from far up the hierarchy.
INSTANTIATE_TEST_SUITE_P(
    Moves, ColliderMoveTest,
    ::testing::Values(MoveCase{"StaticToBody", "", "carA", 0, {}, kVolumeEnters},
                      MoveCase{"BodyToStatic", "carA", "", 0, kVolumeEnters, kVolumeExits},
                      MoveCase{"BodyToBody", "carA", "carB", 0, kVolumeEnters, kVolumeChangesBody},
                      MoveCase{"BodyToBodyAboveItsParents", "carA", "carB", 2, kVolumeEnters, kVolumeChangesBody},
                      MoveCase{"BodyToBodyFarAbove", "carA", "carB", 6, kVolumeEnters, kVolumeChangesBody},
                      MoveCase{"StaticToBodyFarAbove", "", "carA", 6, {}, kVolumeEnters}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ColliderPutUnderTheBodyItTouchesLeavesItAndMeetsItAgainWhenTakenBack) {
  GameObject* carA = MakeBox("carA", {0, 0, 0}, {1, 1, 1}, Body::Kinematic);
  GameObject* carB = MakeBox("carB", {5, 0, 0}, {1, 1, 1}, Body::Kinematic);
  // Spans x = 4 to 5, half a metre into carB and well clear of carA, which ends at 0.5.
  GameObject* volume = MakeBox("volume", {4.5f, 0, 0}, {1, 1, 1}, Body::None, true);
  volume->transform()->SetParent(carA->transform());
  RunSteps(2);
  EXPECT_THAT(Changes(), ElementsAre("carB TriggerEnter volume", "volume TriggerEnter carB"));

  // Nothing moves: only the new owner decides that the pair is gone, and then back again.
  log.clear();
  volume->transform()->SetParent(carB->transform());
  RunSteps(2);
  // Colliders of one body do not report each other. The full log is compared here, so a stay after
  // the exit would fail too.
  EXPECT_THAT(log, ElementsAre("carB TriggerExit volume", "volume TriggerExit carB"));
  log.clear();
  volume->transform()->SetParent(carA->transform());
  RunSteps(2);
  EXPECT_THAT(Changes(), ElementsAre("carB TriggerEnter volume", "volume TriggerEnter carB"));
}

TEST_F(PhysicsTest, CarDrivenIntoAWallSlidesAlongIt) {
  GameObject* wall = MakeBox("wall", {5, 0, 0}, {1, 2, 200}, Body::None);  // inner face x = 4.5
  GameObject* car = MakeBox("car", {0.05f, 0, 0}, {2, 1, 4}, Body::Dynamic);
  Rigidbody* body = car->GetComponent<Rigidbody>();
  body->SetVelocity({1, 0, 2});
  // Two motions add up: the body's own velocity of 1 m/s to the right and this component's shift
  // of 5 m/s. The contact can take away the first but not the second, so the car is pressed into
  // the wall again in each step.
  auto* steering = car->AddComponent<Mover>(Vector3{5, 0, 20});
  // 0.12 m a step to the right: the car's side (x + 1) first passes 4.5 at step 29.
  RunSteps(28);
  // After 28 steps the side is at 1.05 + 28 × 0.12 = 4.41; one more step takes it to 4.53, past
  // the wall's face.
  EXPECT_THAT(log, IsEmpty());
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("wall CollisionEnter car", "car CollisionEnter wall"));
  EXPECT_EQ(body->velocity(), Vector3(0, 0, 2)) << "the velocity into the wall is lost, the rest kept";

  RunSteps(20);
  EXPECT_THAT(Changes(), ElementsAre("wall CollisionEnter car", "car CollisionEnter wall"));
  // One stay for each of the 20 steps: being pushed out only as far as the slop keeps the contact
  // from breaking.
  EXPECT_EQ(Count("car CollisionStay wall"), 20);
  const Vector3 p = car->transform()->position();
  EXPECT_NEAR(p.x, 3.5f, 0.006f) << "held at the wall";
  // 29 + 20 = 49 steps, each adding 20 × 0.02 from the steering and 2 × 0.02 from the velocity.
  EXPECT_NEAR(p.z, 49 * (0.4f + 0.04f), 1e-3f) << "forward motion untouched";
  EXPECT_FLOAT_EQ(wall->transform()->position().x, 5.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({-10, 0, p.z}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, p.x - 1 + 10, 1e-4f) << "probes see the car where it was pushed to";

  // Steers 0.1 m a step away from the wall, far more than the slop, so one step is enough to end
  // the contact.
  steering->velocity = {-5, 0, 20};
  log.clear();
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("wall CollisionExit car", "car CollisionExit wall"));
}

TEST_F(PhysicsTest, OverlappingDynamicBodiesSeparateByMass) {
  GameObject* light = MakeBox("light", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
  GameObject* heavy = MakeBox("heavy", {0.8f, 0, 0}, {1, 1, 1}, Body::Dynamic);
  Rigidbody* a = light->GetComponent<Rigidbody>();
  Rigidbody* b = heavy->GetComponent<Rigidbody>();
  a->SetVelocity({4, 0, 0});
  b->SetMass(3);
  // The light body runs to 0.08, which leaves an overlap of 1 - 0.72 = 0.28. The push takes back
  // 0.275 of it, split three to one against the masses: the light body moves by about 0.206 and
  // the heavy one by about 0.069.
  RunSteps(1);
  const float xa = light->transform()->position().x;
  const float xb = heavy->transform()->position().x;
  EXPECT_NEAR(xb - xa, 1.0f - 0.005f, 1e-4f) << "apart but for the contact slop";
  // The light body moved 0.08 m before the push; the push keeps the centre of mass where it was.
  EXPECT_NEAR(1 * xa + 3 * xb, 1 * 0.08f + 3 * 0.8f, 1e-4f);
  // Their closing speed is gone and their momentum kept.
  EXPECT_NEAR(a->velocity().x, 1.0f, 1e-5f);
  // The momentum of 1 × 4 is shared by a total mass of 4, so both go on at 1 m/s, without a
  // bounce.
  EXPECT_NEAR(b->velocity().x, 1.0f, 1e-5f);
  EXPECT_THAT(log, ElementsAre("light CollisionEnter heavy", "heavy CollisionEnter light"));
}

TEST_F(PhysicsTest, FrozenAxesStayWhereTheCodePutThem) {
  // Two cars overlapping mostly in height: the push out would be vertical, lifting one of them.
  GameObject* low = MakeBox("low", {0, 0, 0}, {2, 1.5f, 4}, Body::Dynamic);
  // The boxes overlap by 1.0 m in x, 0.3 m in y and 4 m in z; the push takes the shortest way out,
  // which is y.
  GameObject* high = MakeBox("high", {1.0f, 1.2f, 0}, {2, 1.5f, 4}, Body::Dynamic);
  Rigidbody* lowBody = low->GetComponent<Rigidbody>();
  Rigidbody* highBody = high->GetComponent<Rigidbody>();
  lowBody->SetFreezePosition(false, true, false);
  highBody->SetFreezePosition(false, true, false);
  lowBody->SetVelocity({0, 2, 0});
  RunSteps(5);
  // Freezing the axis of the push does not turn it sideways: neither car moves in x or z, although
  // they still overlap.
  EXPECT_EQ(low->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(high->transform()->position(), Vector3(1.0f, 1.2f, 0));
  // The speed set along the frozen axis is removed, not merely held back.
  EXPECT_EQ(lowBody->velocity(), Vector3::Zero());

  highBody->SetFreezePosition(false, false, false);
  RunSteps(1);
  EXPECT_GT(high->transform()->position().y, 1.2f) << "a free body is pushed up and out";
}

TEST_F(PhysicsTest, KnockedBodyMovesOnAndSlowsByDrag) {
  GameObject* knocked = MakeBox("knocked", {0, 0, 0}, {1, 1, 1}, Body::Dynamic);
  Rigidbody* body = knocked->GetComponent<Rigidbody>();
  body->SetVelocity({0, 0, 15});
  body->SetDrag(0.5f);
  GameObject* parked = MakeBox("parked", {10, 0, 0}, {1, 1, 1}, Body::Kinematic);
  parked->GetComponent<Rigidbody>()->SetVelocity({0, 0, 15});

  RunSteps(50);
  // Repeats the expected motion step by step: drag first divides the speed by 1 + 0.5 × 0.02 =
  // 1.01, then the body moves at the reduced speed. The first step gives about 14.85 m/s and 0.297
  // m.
  double v = 15.0;
  double z = 0.0;
  for (int i = 0; i < 50; ++i) {
    v /= 1.0 + 0.5 * 0.02;
    z += v * 0.02;
  }
  EXPECT_NEAR(body->velocity().z, v, 1e-4);
  EXPECT_NEAR(knocked->transform()->position().z, z, 1e-3);
  EXPECT_LT(z, 15.0 * 50 * 0.02);
  EXPECT_EQ(parked->transform()->position(), Vector3(10, 0, 0)) << "a kinematic body ignores its velocity";
}

// Turns its car into a wreck that slides through traffic, as a fatal hit does.
class Wreck final : public Component, public PhysicsListener {
 public:
  explicit Wreck(std::vector<std::string>* log) : log_(log) {}
  // Changes the body and the collider while the reports of this very contact are still being
  // handed out. The other side must still hear its enter, and the pair must then end as a
  // collision.
  void OnCollisionEnter(const Collision&) override {
    GetComponent<Rigidbody>()->SetKinematic(true);
    GetComponent<BoxCollider>()->SetTrigger(true);
    log_->push_back("wrecked");
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(PhysicsTest, KinematicTriggerBodyStopsCollidingAtOnce) {
  GameObject* player = MakeBox("player", {0, 0, 0}, {2, 1, 4}, Body::Dynamic);
  player->AddComponent<Wreck>(&log);
  player->AddComponent<Mover>(Vector3{0, 0, 20});
  // Its rear is at 6.1 - 2 = 4.1. The player's front is at 2 + 5 × 0.4 = 4.0 after five steps and
  // at 4.4 after six.
  GameObject* traffic = MakeBox("traffic", {0, 0, 6.1f}, {2, 1, 4}, Body::Dynamic);
  RunSteps(6);  // 0.4 m a step: the fronts meet at step 6
  // The traffic hears its enter even though the player is a trigger by then, and both exits follow
  // within the same step.
  ASSERT_THAT(log, ElementsAre("player CollisionEnter traffic", "wrecked", "traffic CollisionEnter player",
                               "player CollisionExit traffic", "traffic CollisionExit player"));
  const float trafficZ = traffic->transform()->position().z;
  const float playerZ = player->transform()->position().z;

  log.clear();
  // Thirty steps carry the wreck 12 m, enough to pass right through the 4 m long box and leave it
  // again.
  RunSteps(30);
  EXPECT_THAT(Changes(), ElementsAre("player TriggerEnter traffic", "traffic TriggerEnter player",
                                     "player TriggerExit traffic", "traffic TriggerExit player"));
  // Changes() leaves out the stays, so the whole log is searched to show that no collision stay
  // was reported either.
  for (const auto& line : log) EXPECT_EQ(line.find("Collision"), std::string::npos) << line;
  EXPECT_FLOAT_EQ(traffic->transform()->position().z, trafficZ) << "a trigger pushes nothing";
  EXPECT_NEAR(player->transform()->position().z, playerZ + 30 * 0.4f, 1e-3f);
}

}  // namespace
}  // namespace engine::test
