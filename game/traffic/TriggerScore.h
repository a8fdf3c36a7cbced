#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class AudioSource;
}

// The close-pass volume that travels with the player car: every traffic car leaving it while the
// player drives at 80 km/h or more, uncrashed, pays 5 points and 14 coins.
class TriggerScore final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr int kScore = 5;
  static constexpr int kCoins = 14;
  static constexpr float kMinimumSpeed = 80.0f;

  // Plays the pass sound.
  engine::Handle<engine::AudioSource> audioSource;

  void OnTriggerExit(engine::Collider& other) override;

 protected:
  void Start() override;
};
