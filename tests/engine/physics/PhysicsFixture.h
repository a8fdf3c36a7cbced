/*
 * Provides physics tests with an engine and its physics world, helpers that build boxes, bodies
 * and listeners, and one log of the reports these hear. A test creates objects, runs a number of
 * physics steps and then reads the log, into which the recorders on the objects write through a
 * pointer. Objects move by the velocity of their body or by a component that shifts them in the
 * fixed update.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

// Writes every report it hears as "<own object> <report> <other object>".
class Recorder final : public Component, public PhysicsListener {
 public:
  explicit Recorder(std::vector<std::string>* log) : log_(log) {}

  void OnCollisionEnter(const Collision& c) override { Write("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Write("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { Write("TriggerEnter", other); }
  void OnTriggerStay(Collider& other) override { Write("TriggerStay", other); }
  void OnTriggerExit(Collider& other) override { Write("TriggerExit", other); }

  // A copy of the latest collision report, whether enter, stay or exit, so that a test can inspect
  // it after the step. Trigger reports leave it unchanged.
  Collision lastCollision;

 private:
  void Write(const char* report, const Collision& c) {
    lastCollision = c;
    log_->push_back(gameObject()->name() + " " + report + " " + c.gameObject->name());
  }
  void Write(const char* report, Collider& other) {
    log_->push_back(gameObject()->name() + " " + report + " " + other.gameObject()->name());
  }

  // Not owned; it has to outlive this component.
  std::vector<std::string>* log_;
};

// Moves its object by a fixed world velocity every physics step, the way game code drives cars.
class Mover final : public Component {
 public:
  explicit Mover(Vector3 velocity) : velocity(velocity) {}
  // Bypasses the body's velocity, so a contact cannot slow it down. At 5 m/s and a step of 0.02 s
  // the shift is 0.1 m.
  void FixedUpdate() override { transform()->Translate(velocity * Time::FixedDeltaTime(), Space::World); }
  Vector3 velocity;
};

// None means no Rigidbody at all, which makes the object's collider a static one.
enum class Body { None, Kinematic, Dynamic };

class PhysicsTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;  // outlives the engine, whose teardown still settles reports
  Engine engine;
  PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();

  // Runs frames of 1/60 s until `count` more physics steps have passed.
  void RunSteps(int count) {
    // Counts physics steps and not frames, since a frame of 1/60 s is shorter than a step of 0.02
    // s and some frames pass without one.
    const int64_t target = engine.time().physicsSteps + count;
    while (engine.time().physicsSteps < target) engine.Frame(1.0 / 60.0);
  }

  // The position is in world space even when a parent is given.
  GameObject* Make(const std::string& name, Vector3 position, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(position);
    return go;
  }
  BoxCollider* AddBox(GameObject* go, Vector3 size, bool trigger = false) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetTrigger(trigger);
    return box;
  }
  // Returns null and adds nothing for Body::None.
  Rigidbody* AddBody(GameObject* go, Body body) {
    if (body == Body::None) return nullptr;
    auto* rb = go->AddComponent<Rigidbody>();
    rb->SetKinematic(body == Body::Kinematic);
    return rb;
  }
  Recorder* Listen(GameObject* go) { return go->AddComponent<Recorder>(&log); }

  // A recorded box: "name" at `position`, its collider, body and listener on one object.
  GameObject* MakeBox(const std::string& name, Vector3 position, Vector3 size, Body body, bool trigger = false) {
    GameObject* go = Make(name, position);
    AddBody(go, body);
    AddBox(go, size, trigger);
    // The recorder comes before components that a test adds later, and hears a report before they
    // do.
    Listen(go);
    return go;
  }

  // The log without stay reports.
  std::vector<std::string> Changes() const {
    std::vector<std::string> result;
    for (const auto& line : log) {
      // Looks for "Stay" anywhere in the line, so object names must not contain it.
      if (line.find("Stay") == std::string::npos) result.push_back(line);
    }
    return result;
  }
  // Counts whole lines that are equal, not parts of lines.
  int Count(const std::string& line) const {
    int n = 0;
    for (const auto& l : log) n += l == line ? 1 : 0;
    return n;
  }
};

}  // namespace engine::test
