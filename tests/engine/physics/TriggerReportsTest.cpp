#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TriggerReportsTest : public PhysicsTest {
 protected:
  // A static volume 2 m wide at the origin and a 1 m car body.
  GameObject* volume = MakeBox("volume", {0, 0, 0}, {2, 2, 2}, Body::None, true);
  GameObject* car = MakeBox("car", {0, 0, -5}, {1, 1, 1}, Body::Dynamic);
};

TEST_F(TriggerReportsTest, BodyDrivenThroughVolumeEntersStaysEveryStepAndLeaves) {
  car->AddComponent<Mover>(Vector3{0, 0, 10});  // 0.2 m a step
  // Overlap starts once the car's centre passes z = -1.5 (step 18) and ends at z = 1.5 (step 33).
  RunSteps(17);
  EXPECT_THAT(log, IsEmpty());
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car", "car TriggerEnter volume"));
  RunSteps(14);
  EXPECT_EQ(Count("volume TriggerStay car"), 14);
  EXPECT_EQ(Count("car TriggerStay volume"), 14);
  RunSteps(1);
  EXPECT_THAT(Changes(), ElementsAre("volume TriggerEnter car", "car TriggerEnter volume", "volume TriggerExit car",
                                     "car TriggerExit volume"));
  EXPECT_EQ(log.size(), 32u);
  // A volume never pushes.
  EXPECT_FLOAT_EQ(car->transform()->position().x, 0.0f);
  EXPECT_NEAR(car->transform()->position().z, -5.0f + 33 * 0.2f, 1e-4f);
}

TEST_F(TriggerReportsTest, DeactivatedBodyLeavesAtTheNextSettleAndComesBackFresh) {
  car->transform()->SetPosition({-0.5f, 0, 0});
  GameObject* later = MakeBox("later car", {0.75f, 0, 0}, {1, 1, 1}, Body::Kinematic);
  RunSteps(2);
  log.clear();

  later->SetActive(false);
  car->SetActive(false);
  EXPECT_THAT(log, IsEmpty()) << "nothing is reported from inside SetActive";
  RunSteps(3);
  // The cars' own listeners are inactive; only the volume hears them leave, once each, in the
  // order the pairs were created.
  EXPECT_THAT(log, ElementsAre("volume TriggerExit car", "volume TriggerExit later car"));

  log.clear();
  car->SetActive(true);
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car", "car TriggerEnter volume"));
}

TEST_F(TriggerReportsTest, BodyAddedOrRemovedAfterItsColliderCountsFromTheNextStep) {
  GameObject* crate = Make("crate", {0, 0, 0});
  AddBox(crate, {1, 1, 1});
  Listen(crate);
  RunSteps(2);
  EXPECT_THAT(log, IsEmpty()) << "two static colliders do not meet";

  Rigidbody* body = AddBody(crate, Body::Kinematic);
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter crate", "crate TriggerEnter volume"));

  log.clear();
  Object::Destroy(body);
  RunSteps(3);
  EXPECT_THAT(Changes(), ElementsAre("volume TriggerExit crate", "crate TriggerExit volume"));
  EXPECT_EQ(log.back(), "crate TriggerExit volume");
}

// Returns what enters it to a pool by deactivating it, as a removal volume does.
class Hider final : public Component, public PhysicsListener {
 public:
  explicit Hider(std::vector<std::string>* log) : log_(log) {}
  void OnTriggerEnter(Collider& other) override {
    other.gameObject()->SetActive(false);
    log_->push_back("hid " + other.gameObject()->name());
  }

 private:
  std::vector<std::string>* log_;
};

TEST_F(TriggerReportsTest, BodyDeactivatedByAReportLeavesAfterThatReportReturns) {
  volume->AddComponent<Hider>(&log);
  MakeBox("second volume", {0, 0, 0}, {2, 2, 2}, Body::None, true);
  car->AddComponent<Mover>(Vector3{0, 0, 10});
  RunSteps(18);
  // The car's side of the enter comes after it was hidden, so its listener no longer hears it; the
  // second volume, entered in the same step, never hears of the car at all.
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car", "hid car", "volume TriggerExit car"));
}

TEST_F(TriggerReportsTest, DestroyedBodyLeavesWhileItIsStillReadable) {
  car->transform()->SetPosition({0, 0, 0});
  RunSteps(2);
  log.clear();

  Handle<GameObject> handle(car);
  Object::Destroy(car);
  RunSteps(1);
  EXPECT_THAT(Changes(), ElementsAre("volume TriggerExit car"));
  EXPECT_FALSE(handle);
  log.clear();
  RunSteps(2);
  EXPECT_THAT(log, IsEmpty());
}

TEST_F(TriggerReportsTest, DisabledColliderLeavesBothSidesAndReenabledEntersAgain) {
  car->transform()->SetPosition({0, 0, 0});
  RunSteps(2);
  log.clear();

  auto* collider = car->GetComponent<BoxCollider>();
  collider->SetEnabled(false);
  RunSteps(2);
  EXPECT_THAT(log, ElementsAre("volume TriggerExit car", "car TriggerExit volume"));

  log.clear();
  collider->SetEnabled(true);
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car", "car TriggerEnter volume"));
}

// Takes its object's collider out of the world and puts it back in one fixed update, as a pool
// does that hands out at once the car it was just given back.
class Requeue final : public Component {
 public:
  void FixedUpdate() override {
    if (!armed) return;
    armed = false;
    auto* collider = GetComponent<BoxCollider>();
    collider->SetEnabled(false);
    collider->SetEnabled(true);
  }
  bool armed = false;
};

TEST_F(TriggerReportsTest, PairEndedAndMadeAgainInOneStepLeavesBeforeItEntersAgainInPairOrder) {
  // Pairs (volume, car) and (car, later volume), in that order.
  GameObject* later = MakeBox("later volume", {0, 0, 0}, {2, 2, 2}, Body::None, true);
  auto* requeue = later->AddComponent<Requeue>();
  car->transform()->SetPosition({0, 0, 0});
  RunSteps(1);
  log.clear();

  requeue->armed = true;
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerStay car", "car TriggerStay volume", "car TriggerExit later volume",
                               "later volume TriggerExit car", "car TriggerEnter later volume",
                               "later volume TriggerEnter car"));
}

// Writes the stays it hears, marked as its own.
class Echo final : public Component, public PhysicsListener {
 public:
  Echo(std::vector<std::string>* log, std::string mark) : log_(log), mark_(std::move(mark)) {}
  void OnTriggerStay(Collider& other) override {
    log_->push_back(mark_ + " TriggerStay " + other.gameObject()->name());
  }

 private:
  std::vector<std::string>* log_;
  std::string mark_;
};

TEST_F(TriggerReportsTest, ListenersAddedOrTakingAnotherOnesPlaceHearTheNextReport) {
  car->transform()->SetPosition({0, 0, 0});
  RunSteps(1);
  car->AddComponent<Echo>(&log, "first echo");
  log.clear();
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerStay car", "car TriggerStay volume", "first echo TriggerStay volume"));

  // The recorder goes at the end of the frame; the first echo moves into its place.
  Object::Destroy(car->GetComponent<Recorder>());
  RunSteps(1);
  car->AddComponent<Echo>(&log, "second echo");
  log.clear();
  RunSteps(1);
  EXPECT_THAT(log,
              ElementsAre("volume TriggerStay car", "first echo TriggerStay volume", "second echo TriggerStay volume"));
}

TEST_F(TriggerReportsTest, OnlyEnabledListenersHearReports) {
  car->GetComponent<Recorder>()->SetEnabled(false);
  car->transform()->SetPosition({0, 0, 0});
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car"));
}

TEST_F(TriggerReportsTest, VolumeFollowsItsObjectsWorldScale) {
  GameObject* parent = Make("parent", {0, 0, 0});
  volume->transform()->SetParent(parent->transform());
  parent->transform()->SetLocalScale({1, 1, 4});  // the volume now reaches z = ±4
  car->transform()->SetPosition({0, 0, -4.2f});
  RunSteps(1);
  EXPECT_THAT(log, ElementsAre("volume TriggerEnter car", "car TriggerEnter volume"));
  EXPECT_FLOAT_EQ(volume->GetComponent<BoxCollider>()->bounds().extents.z, 4.0f);
}

TEST(TriggerOrderTest, ReportsFollowCreationOrderOfThePairs) {
  std::vector<std::string> log;
  Engine engine;
  engine.AddSystem<PhysicsWorld>();
  // Bodies created before and after the volume reach it in the same step (step 5), the fast ones
  // from far away, so the broadphase meets them in another order than they were created.
  auto makeCar = [&](const std::string& name, float x, float metresPerStep) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition({x, 0, -1 - 4.5f * metresPerStep});
    go->AddComponent<Rigidbody>();
    go->AddComponent<BoxCollider>();
    go->AddComponent<Recorder>(&log);
    go->AddComponent<Mover>(Vector3{0, 0, metresPerStep / 0.02f});
  };
  makeCar("c1", 3, 1.0f);
  makeCar("c2", -3, 0.6f);
  GameObject* volume = GameObject::Create("volume");
  volume->AddComponent<BoxCollider>()->SetSize({10, 1, 1});
  volume->GetComponent<BoxCollider>()->SetTrigger(true);
  volume->AddComponent<Recorder>(&log);
  makeCar("c3", 0, 0.4f);
  makeCar("c4", -1.5f, 0.2f);

  while (engine.time().physicsSteps < 4) engine.Frame(1.0 / 60.0);
  ASSERT_THAT(log, IsEmpty());
  engine.Frame(1.0 / 60.0);
  engine.Frame(1.0 / 60.0);
  // Each pair reports its first-created side first; pairs go by their first, then second collider.
  EXPECT_THAT(log, ElementsAre("c1 TriggerEnter volume", "volume TriggerEnter c1", "c2 TriggerEnter volume",
                               "volume TriggerEnter c2", "volume TriggerEnter c3", "c3 TriggerEnter volume",
                               "volume TriggerEnter c4", "c4 TriggerEnter volume"));
}

}  // namespace
}  // namespace engine::test
