/*
 * Builds the same layout from the engine's game objects and colliders, and steps it through the
 * engine's physics world. The constructor creates the walls, volumes and cars, and Step drives the
 * cars, casts their probes and runs the physics. The engine's callbacks reach TallyListener
 * components, which add to the same tally_ that Step uses for probe hits.
 */
#include "bench/physics/EngineHighway.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bench {
namespace {

using engine::GameObject;
using engine::Vector3;

// Counts what it hears, as the game's trigger and car components listen.
class TallyListener final : public engine::Component, public engine::PhysicsListener {
 public:
  explicit TallyListener(HighwayTally* tally) : tally_(tally) {}

  // Collision and trigger callbacks share the three counters, as in BareHighway's Listener, so the
  // two tallies can be compared.
  void OnCollisionEnter(const engine::Collision&) override { ++tally_->enters; }
  void OnCollisionStay(const engine::Collision&) override { ++tally_->stays; }
  void OnCollisionExit(const engine::Collision&) override { ++tally_->exits; }
  void OnTriggerEnter(engine::Collider&) override { ++tally_->enters; }
  void OnTriggerStay(engine::Collider&) override { ++tally_->stays; }
  void OnTriggerExit(engine::Collider&) override { ++tally_->exits; }

 private:
  HighwayTally* tally_;
};

// The position is local to the parent: callers give a box centre from the layout with a null
// parent, or an offset along the car with the car as parent.
GameObject* MakeBox(const char* name, engine::Transform* parent, Vector3 localPosition, Vector3 size, bool trigger) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(localPosition);
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetTrigger(trigger);
  return go;
}

}  // namespace

EngineHighway::EngineHighway(const HighwayLayout& layout)
    : layout_(layout), world_(engine_.AddSystem<engine::PhysicsWorld>()) {
  // Walls get no listener, and the creation order matches BareHighway's: barriers, volumes, then
  // each car with its volumes.
  for (const HighwayLayout::Box& b : layout.barriers) MakeBox("Wall", nullptr, b.center, b.size, false);
  for (const HighwayLayout::Box& b : layout.volumes) {
    MakeBox("Volume", nullptr, b.center, b.size, true)->AddComponent<TallyListener>(&tally_);
  }
  for (const HighwayLayout::Car& c : layout.cars) {
    GameObject* car = GameObject::Create("AI");
    // Set on the car object alone; MakeBox assigns no layer to the volumes.
    car->SetLayer(HighwayLayout::kTrafficLayer);
    car->transform()->SetPosition(c.position);
    car->AddComponent<engine::Rigidbody>();
    car->AddComponent<engine::BoxCollider>()->SetSize(HighwayLayout::kCarSize);
    car->AddComponent<TallyListener>(&tally_);
    for (float offset : HighwayLayout::kCarVolumeOffsets) {
      // As children of the car, the volumes need no move of their own in Step, where BareHighway
      // places each by hand.
      MakeBox("CarVolume", car->transform(), {0, 0, offset}, HighwayLayout::kCarVolumeSize, true)
          ->AddComponent<TallyListener>(&tally_);
    }
    // cars_ and speeds_ run in parallel: Step pairs them by index, so both must grow together.
    cars_.push_back(car->transform());
    speeds_.push_back(c.speed);
  }
}

void EngineHighway::Step() {
  for (size_t i = 0; i < cars_.size(); ++i) {
    // Read afresh each step and changed only in z, so whatever the physics did to x and y is kept.
    Vector3 p = cars_[i]->position();
    p.z = layout_.DriveOn(p.z, speeds_[i]);
    cars_[i]->SetPosition(p);
  }
  // A second loop, so that every car has driven on before the first probe is cast, as in
  // BareHighway::Step.
  for (size_t i = 0; i < cars_.size() && i < HighwayLayout::kProbingCars; ++i) {
    const Vector3 origin = cars_[i]->position();
    for (Vector3 direction : {Vector3::Forward(), Vector3::Back()}) {
      if (engine::Physics::Raycast(origin, direction, HighwayLayout::kProbeDistance, HighwayLayout::kProbeMask)) {
        ++tally_.probeHits;
      }
    }
  }
  world_.PhysicsStep();
  world_.Settle();
}

}  // namespace bench
