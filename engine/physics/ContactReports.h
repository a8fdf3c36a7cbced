#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class Rigidbody;

enum class ContactKind : uint8_t { Collision, Trigger };

// The velocity a body brings into a contact: kinematic bodies and static colliders stand still.
Vector3 ContactVelocity(const Rigidbody* body);

// Two colliders touching in a physics step. `a` is the one created first; contact normals point
// from `b` toward `a` and the relative velocity is a's minus b's.
struct Contact {
  uint64_t key = 0;  // creation order of the pair: a's instance id, then b's
  Collider* a = nullptr;
  Collider* b = nullptr;
  Rigidbody* bodyA = nullptr;
  Rigidbody* bodyB = nullptr;
  ContactKind kind = ContactKind::Collision;
  Vector3 relativeVelocity;
  std::array<ContactPoint, Collision::kMaxContacts> points;
  int pointCount = 0;

  static uint64_t Key(int idA, int idB) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(idA)) << 32) | static_cast<uint32_t>(idB);
  }
};

// The touching pairs and the reports their changes make. A step's pairs are compared with the last
// step's; reports wait in a queue until Deliver, so nothing is reported from inside the call that
// caused it. Every pair that was announced with an enter is closed by exactly one exit, and a pair
// that ends before its enter is delivered is never heard of.
class ContactReports {
 public:
  // This step's touching pairs, sorted by key.
  void Update(const std::vector<Contact>& touching);
  // Ends at once every pair for which `ends(contact)` holds.
  template <class Predicate>
  void End(Predicate&& ends) {
    std::erase_if(pairs_, [&](const Pair& p) {
      if (!ends(p.contact)) return false;
      QueueExit(p);
      return true;
    });
  }
  // Sends the queued reports in key order, and those they cause in turn, until none is left.
  void Deliver();

 private:
  enum class Phase : uint8_t { Enter, Stay, Exit };
  struct Pair {
    Contact contact;
    bool announced = false;  // its enter has been delivered
  };
  struct Report {
    Phase phase;
    uint32_t order;  // place in the queue: reports of one pair go out in the order they came
    Contact contact;
  };

  Pair* FindPair(uint64_t key);
  void Queue(Phase phase, const Contact& contact);
  void QueueExit(const Pair& pair);
  static void Send(const Report& report, bool toA);

  std::vector<Pair> pairs_;  // sorted by key
  std::vector<Pair> nextPairs_;
  std::vector<Report> queue_;
  std::vector<Report> batch_;
  bool delivering_ = false;
};

}  // namespace engine
