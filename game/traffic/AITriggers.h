#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener.h"

class CarAI;

// The three small volumes of a traffic car.

// Behind the car: the brake light shows while the player is close behind.
class AIBackTrigger final : public engine::Component, public engine::PhysicsListener {
 public:
  engine::Handle<CarAI> carAI;

  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Awake() override;
};

// In front of the car: it slows down while another car or the player is in the way.
class AIFrontTrigger final : public engine::Component, public engine::PhysicsListener {
 public:
  engine::Handle<CarAI> carAI;

  void OnTriggerStay(engine::Collider& other) override;

 protected:
  void Awake() override;
};

// Close to the car: it speeds up while another car is there.
class AISpeedTtigger final : public engine::Component, public engine::PhysicsListener {
 public:
  engine::Handle<CarAI> carAI;

  void OnTriggerStay(engine::Collider& other) override;

 protected:
  void Awake() override;
};
