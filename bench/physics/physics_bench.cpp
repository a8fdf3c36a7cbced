// One physics step of a highway stretch: traffic bodies with their front and back volumes driving
// in four lanes between two barriers, static trigger volumes along the road, and the traffic's
// 10 m probes (two a car for twenty cars).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr float kLanes[] = {-5.25f, -1.75f, 1.75f, 5.25f};
constexpr int kTrafficLayer = 10;
constexpr int kTrafficMask = 9220;
constexpr int kVolumes = 30;
constexpr int kProbingCars = 20;

struct Car {
  Transform* transform;
  float speed;
};

struct Highway {
  Engine engine;
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
  std::vector<Car> cars;
  float length;

  explicit Highway(int carCount) : length(10.0f * static_cast<float>(carCount)) {
    for (float x : {-7.5f, 7.5f}) {
      GameObject* wall = GameObject::Create("Wall");
      wall->transform()->SetPosition({x, 0.5f, length * 0.5f});
      wall->AddComponent<BoxCollider>()->SetSize({0.5f, 1.0f, length + 40.0f});
    }
    // Lane-wide volumes along the stretch, as spawn points, markers and pickups are.
    for (int i = 0; i < kVolumes; ++i) {
      GameObject* volume = GameObject::Create("Volume");
      volume->transform()->SetPosition({kLanes[i % 4], 0.5f, length * static_cast<float>(i) / kVolumes});
      auto* box = volume->AddComponent<BoxCollider>();
      box->SetSize({3.5f, 2, 2});
      box->SetTrigger(true);
    }
    for (int i = 0; i < carCount; ++i) {
      GameObject* car = GameObject::Create("AI");
      car->SetLayer(kTrafficLayer);
      const float z = length * static_cast<float>(i) / static_cast<float>(carCount);
      car->transform()->SetPosition({kLanes[i % 4], 0.75f, z});
      car->AddComponent<Rigidbody>();
      car->AddComponent<BoxCollider>()->SetSize({2.0f, 1.5f, 4.5f});
      for (float z : {4.0f, -4.0f}) {
        GameObject* volume = GameObject::Create("Volume", car->transform());
        volume->transform()->SetLocalPosition({0, 0, z});
        auto* box = volume->AddComponent<BoxCollider>();
        box->SetSize({2.0f, 1.5f, 3.0f});
        box->SetTrigger(true);
      }
      cars.push_back({car->transform(), 8.0f + static_cast<float>(i * 7 % 11)});
    }
  }

  // What the traffic does each step: drive on (wrapping round the stretch), then probe.
  void Drive(float dt) {
    for (Car& car : cars) {
      Vector3 p = car.transform->position();
      p.z += car.speed * dt;
      if (p.z > length) p.z -= length;
      car.transform->SetPosition(p);
    }
    for (int i = 0; i < kProbingCars && i < static_cast<int>(cars.size()); ++i) {
      const Vector3 origin = cars[static_cast<size_t>(i)].transform->position();
      benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::Forward(), 10.0f, kTrafficMask));
      benchmark::DoNotOptimize(Physics::Raycast(origin, Vector3::Back(), 10.0f, kTrafficMask));
    }
  }
};

void BM_HighwayStep(benchmark::State& state) {
  Highway highway(static_cast<int>(state.range(0)));
  constexpr float dt = 0.02f;
  for (int i = 0; i < 50; ++i) {  // settle into steady traffic first
    highway.Drive(dt);
    highway.world.PhysicsStep();
    highway.world.Settle();
  }
  for (auto _ : state) {
    highway.Drive(dt);
    highway.world.PhysicsStep();
    highway.world.Settle();
  }
}
BENCHMARK(BM_HighwayStep)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
