// A small scene that exercises the engine end to end: a scene load, the life cycle of its
// components, routines under both clocks, a trigger volume crossed by a moving body and ray probes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

using namespace engine;

namespace {

std::vector<std::string> journal;

// Drives itself forward each physics step, like a car whose motion the code sets directly.
class Mover : public Component {
 public:
  float speed = 10.0f;

 protected:
  void Awake() override { journal.push_back("mover awake"); }
  void Start() override { journal.push_back("mover start"); }
  void FixedUpdate() override { transform()->Translate({0, 0, speed * Time::DeltaTime()}); }
};

// A gate the mover passes through; it keeps what it heard.
class Gate : public Component, public PhysicsListener {
 public:
  int stays = 0;

 protected:
  void OnTriggerEnter(Collider& other) override { journal.push_back("enter " + other.gameObject()->name()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { journal.push_back("exit " + other.gameObject()->name()); }
};

// Counts down in scaled time and waits in real time.
class Clock : public Component {
 public:
  int scaledTicks = 0;
  int realTicks = 0;

 protected:
  void Start() override {
    StartRoutine(Scaled());
    StartRoutine(Real());
  }

 private:
  Routine Scaled() {
    for (;;) {
      co_await WaitForSeconds{1};
      ++scaledTicks;
    }
  }
  Routine Real() {
    for (;;) {
      co_await WaitForSecondsRealtime{1};
      ++realTicks;
    }
  }
};

class DemoScene : public testing::Test {
 protected:
  void SetUp() override {
    journal.clear();
    engine.AddSystem<PhysicsWorld>();
    SceneManager::Register("Demo", [] {
      GameObject* car = GameObject::Create("Car");
      car->SetLayer(13);
      car->AddComponent<Rigidbody>();
      car->AddComponent<BoxCollider>()->SetSize({2, 1.5f, 4});
      car->AddComponent<Mover>();

      GameObject* gate = GameObject::Create("Gate");
      gate->transform()->SetPosition({0, 0, 20});
      auto* volume = gate->AddComponent<BoxCollider>();
      volume->SetTrigger(true);
      volume->SetSize({6, 4, 2});
      gate->AddComponent<Gate>();

      GameObject* hidden = GameObject::Create("OffMask");
      hidden->transform()->SetPosition({0, 0, 40});
      hidden->SetLayer(0);
      hidden->AddComponent<BoxCollider>()->SetSize({4, 4, 1});

      GameObject* wall = GameObject::Create("Wall");
      wall->transform()->SetPosition({0, 0, 60});
      wall->SetLayer(10);
      wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});

      GameObject::Create("Clock")->AddComponent<Clock>();
    });
    engine.Boot(0);
  }
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) engine.Frame(1.0 / 60);
  }
  template <class T>
  static T* Find(const char* name) {
    for (GameObject* o : Engine::Current().Objects()) {
      if (o->name() == name) return o->GetComponent<T>();
    }
    return nullptr;
  }

  Engine engine;
};

TEST_F(DemoScene, ABodyDrivenThroughAGateIsReportedEnteringStayingAndLeaving) {
  EXPECT_EQ(journal, (std::vector<std::string>{"mover awake"}));
  Seconds(3);  // 30 m: in at ~17.5 m, out at ~23 m
  const std::vector<std::string> expected{"mover awake", "mover start", "enter Car", "exit Car"};
  EXPECT_EQ(journal, expected);
  Gate* gate = Find<Gate>("Gate");
  EXPECT_GT(gate->stays, 20);  // ~5.5 m at 10 m/s, a report every 0.02 s
  EXPECT_LT(gate->stays, 30);
}

TEST_F(DemoScene, DeactivatingTheBodyInsideTheGateReportsItLeaving) {
  Seconds(2);  // the car is at 20 m, inside
  ASSERT_EQ(journal.back(), "enter Car");
  Find<Mover>("Car")->gameObject()->SetActive(false);
  Seconds(0.1);
  EXPECT_EQ(journal.back(), "exit Car");
}

TEST_F(DemoScene, RoutinesFollowTheirClocks) {
  Clock* clock = Find<Clock>("Clock");
  Seconds(2.5);
  EXPECT_EQ(clock->scaledTicks, 2);
  EXPECT_EQ(clock->realTicks, 2);
  Time::SetTimeScale(0);
  Seconds(3);
  EXPECT_EQ(clock->scaledTicks, 2);
  EXPECT_EQ(clock->realTicks, 5);
  Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(clock->scaledTicks, 3);
}

TEST_F(DemoScene, ARayProbeSeesTheFirstBodyOfAMaskedLayerOnly) {
  engine.Frame(1.0 / 60);
  constexpr int kMask = 9220;  // layers 2, 10 and 13
  RaycastHit hit;
  // From behind the car: the car (layer 13) is first.
  ASSERT_TRUE(Physics::Raycast({0, 0, -10}, Vector3::Forward(), hit, 1000, kMask));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Car");
  EXPECT_NEAR(hit.distance, 8.0f, 1e-3f);
  // From ahead of the car: the gate is a trigger, the box at 40 is off the mask, the wall is hit.
  ASSERT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::Forward(), hit, 1000, kMask));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Wall");
  EXPECT_NEAR(hit.distance, 54.5f, 1e-3f);
  EXPECT_FALSE(Physics::Raycast({0, 0, 5}, Vector3::Forward(), hit, 50, kMask));
  EXPECT_TRUE(Physics::Raycast({0, 0, 5}, Vector3::Forward(), hit, 50, Physics::kAllLayers));
  EXPECT_EQ(hit.collider->gameObject()->name(), "OffMask");
}

}  // namespace
