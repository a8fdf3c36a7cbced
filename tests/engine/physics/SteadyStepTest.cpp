// The allocation counter is linked into this binary: it counts the heap blocks of the steps.
#include <gtest/gtest.h>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace engine::test {
namespace {

constexpr float kLap = 40.0f;

// Counts what it hears, with no heap block of its own.
class Tally final : public Component, public PhysicsListener {
 public:
  explicit Tally(int* heard) : heard_(heard) {}
  void OnCollisionEnter(const Collision&) override { ++*heard_; }
  void OnCollisionStay(const Collision&) override { ++*heard_; }
  void OnCollisionExit(const Collision&) override { ++*heard_; }
  void OnTriggerEnter(Collider&) override { ++*heard_; }
  void OnTriggerStay(Collider&) override { ++*heard_; }
  void OnTriggerExit(Collider&) override { ++*heard_; }

 private:
  int* heard_;
};

// Drives its object along z and back to the start at the end of the lap, as traffic sent ahead.
class Lap final : public Component {
 public:
  explicit Lap(float speed) : speed_(speed) {}
  void FixedUpdate() override {
    Vector3 p = transform()->position();
    p.z += speed_ * Time::FixedDeltaTime();
    if (p.z > kLap) p.z -= kLap;
    transform()->SetPosition(p);
  }

 private:
  float speed_;
};

class SteadyStepTest : public PhysicsTest {
 protected:
  int heard = 0;

  // A car body with a volume ahead of it, both heard.
  GameObject* AddCar(const std::string& name, Vector3 position, float speed) {
    GameObject* car = Make(name, position);
    AddBody(car, Body::Dynamic);
    AddBox(car, {2, 1.5f, 4.5f});
    car->AddComponent<Tally>(&heard);
    car->AddComponent<Lap>(speed);
    GameObject* front = Make(name + " front", position + Vector3{0, 0, 4}, car->transform());
    AddBox(front, {2, 1.5f, 3}, true);
    front->AddComponent<Tally>(&heard);
    return car;
  }
};

TEST_F(SteadyStepTest, PooledCarsAndRecycledRoadCostNoHeapBlockOnceTheyHaveGoneRound) {
  if (!bench::AllocationCounter::kCounts) GTEST_SKIP() << "this build does not count allocations";
  ASSERT_TRUE(bench::AllocationCounter::CountsLibraries());
  // A road segment with two volumes across it, sent on and back every lap.
  GameObject* road = Make("road", {0, 0, 0});
  for (float z : {10.0f, 30.0f}) {
    GameObject* volume = Make("volume", {0, 0, z}, road->transform());
    AddBox(volume, {12, 2, 2}, true);
    volume->AddComponent<Tally>(&heard);
  }
  // The first car catches up with the second and keeps pushing it; the third goes back to the
  // pool and comes out again every lap.
  AddCar("fast", {-2, 0, 0}, 12);
  AddCar("slow", {-2, 0, 8}, 8);
  GameObject* pooled = AddCar("pooled", {2, 0, 20}, 10);

  const auto lap = [&] {
    for (int step = 0; step < 100; ++step) {
      RunSteps(1);
      for (Vector3 direction : {Vector3::Forward(), Vector3::Back()}) {
        if (Physics::Raycast(pooled->transform()->position(), direction, 10.0f)) ++heard;
      }
      if (step == 40) pooled->SetActive(false);
      if (step == 60) {
        pooled->transform()->SetPosition({2, 0, 0});
        pooled->SetActive(true);
      }
    }
    const Vector3 p = road->transform()->position();
    road->transform()->SetPosition({0, 0, p.z == 0.0f ? 5.0f : 0.0f});
  };
  // Every list, pool and Bullet block grows to its size in the first laps.
  for (int i = 0; i < 4; ++i) lap();
  const int heardBefore = heard;

  int64_t blocks = 0;
  {
    const bench::AllocationCounter counter;
    for (int i = 0; i < 5; ++i) lap();
    blocks = counter.count();
  }
  EXPECT_EQ(blocks, 0);
  EXPECT_GT(heard - heardBefore, 500) << "the counted laps were full of reports and hits";
}

}  // namespace
}  // namespace engine::test
