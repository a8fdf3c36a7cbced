#pragma once

#include <array>
#include <span>

#include "engine/core/Vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct ContactPoint {
  Vector3 point;
  Vector3 normal;            // from the other collider toward this side
  float separation = 0.0f;  // negative: how deep the two overlap
};

// One side's view of a contact between two solid colliders, as its body's object receives it.
struct Collision {
  static constexpr int kMaxContacts = 4;

  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // its body; null for a static collider
  GameObject* gameObject = nullptr;  // its body's object, else its own
  Vector3 relativeVelocity;          // this side's velocity minus the other's, before the push out
  std::array<ContactPoint, kMaxContacts> contactPoints;
  int contactCount = 0;  // none when the contact ends

  std::span<const ContactPoint> contacts() const {
    return {contactPoints.data(), static_cast<size_t>(contactCount)};
  }
};

}  // namespace engine
