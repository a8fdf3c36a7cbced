/*
 * Turns each step's list of touching pairs into enter, stay and exit reports and hands them to
 * listeners on both sides. Update compares the new list with the pairs kept from the step before
 * and only queues; Deliver later sends the queue. Between the two, a pair's announced flag records
 * whether its enter went out, so that listeners hear no exit for a contact they were never told
 * about.
 */
#include "engine/physics/ContactReports.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsListener.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// A kinematic body counts as still here, whatever velocity it carries.
Vector3 ContactVelocity(const Rigidbody* body) {
  return body && !body->isKinematic() ? body->velocity() : Vector3::Zero();
}

// Merges two lists in one pass, so `touching` must be in ascending key order without duplicates.
// With kept keys 1 and 3 and new keys 3 and 4, it queues exit 1, stay 3 and enter 4.
void ContactReports::Update(const std::vector<Contact>& touching) {
  std::vector<Pair>& next = nextPairs_;
  next.clear();
  size_t i = 0;
  size_t j = 0;
  while (i < pairs_.size() || j < touching.size()) {
    if (j == touching.size() || (i < pairs_.size() && pairs_[i].contact.key < touching[j].key)) {
      QueueExit(pairs_[i++]);
      continue;
    }
    const Contact& now = touching[j++];
    if (i < pairs_.size() && pairs_[i].contact.key == now.key) {
      const Pair& before = pairs_[i++];
      // Another kind of contact, or another body taking it, is a different contact.
      if (before.contact.kind == now.kind && before.contact.bodyA == now.bodyA && before.contact.bodyB == now.bodyB) {
        Queue(Phase::Stay, now);
        // Takes over the new contact data but keeps the flag, or the later exit would be lost.
        next.push_back({now, before.announced});
        continue;
      }
      QueueExit(before);
    }
    Queue(Phase::Enter, now);
    next.push_back({now, false});
  }
  // The result is in key order again, as FindPair's binary search and the next merge require;
  // swapping also reuses both buffers.
  pairs_.swap(next);
}

ContactReports::Pair* ContactReports::FindPair(uint64_t key) {
  auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                             [](const Pair& p, uint64_t k) { return p.contact.key < k; });
  return it != pairs_.end() && it->contact.key == key ? &*it : nullptr;
}

void ContactReports::Queue(Phase phase, const Contact& contact) {
  // The queue position breaks ties between reports on one key, keeping an exit ahead of the enter
  // that replaces it.
  queue_.push_back({phase, static_cast<uint32_t>(queue_.size()), contact});
}

void ContactReports::QueueExit(const Pair& pair) {
  if (!pair.announced) return;
  Report& exit = queue_.emplace_back(Phase::Exit, static_cast<uint32_t>(queue_.size()), pair.contact);
  exit.contact.pointCount = 0;
  // The stored velocity dates from the last touching step, so the exit takes the bodies' present
  // ones.
  exit.contact.relativeVelocity = ContactVelocity(pair.contact.bodyA) - ContactVelocity(pair.contact.bodyB);
}

void ContactReports::Deliver() {
  // Reports caused by reports join the queue and go out in the next round of this loop.
  if (delivering_) return;
  delivering_ = true;
  while (!queue_.empty()) {
    // Must be empty before the swap, or the reports already sent would return to the queue.
    // Listeners can then append to queue_ without disturbing the loop over batch_.
    batch_.clear();
    batch_.swap(queue_);
    // A step's own reports come in key order; only those queued between steps need sorting in.
    const auto inOrder = [](const Report& x, const Report& y) {
      return x.contact.key != y.contact.key ? x.contact.key < y.contact.key : x.order < y.order;
    };
    if (!std::is_sorted(batch_.begin(), batch_.end(), inOrder)) std::sort(batch_.begin(), batch_.end(), inOrder);
    for (const Report& report : batch_) {
      if (report.phase != Phase::Exit) {
        // A pair ended by an earlier report of this batch says no more.
        Pair* pair = FindPair(report.contact.key);
        // The kind is compared too, because the key may by now stand for a trigger pair instead of
        // a solid one, or the reverse.
        if (!pair || pair->contact.kind != report.contact.kind) continue;
        // Set before sending, so a contact ended from within a listener still gets its exit.
        if (report.phase == Phase::Enter) pair->announced = true;
      }
      Send(report, true);
      Send(report, false);
    }
  }
  delivering_ = false;
}

void ContactReports::Send(const Report& report, bool toA) {
  const Contact& c = report.contact;
  Collider& self = toA ? *c.a : *c.b;
  Collider& other = toA ? *c.b : *c.a;

  if (c.kind == ContactKind::Trigger) {
    self.listeners_.ForEach(*self.gameObject(), [&](PhysicsListener& listener) {
      switch (report.phase) {
        case Phase::Enter: listener.OnTriggerEnter(other); break;
        case Phase::Stay: listener.OnTriggerStay(other); break;
        case Phase::Exit: listener.OnTriggerExit(other); break;
      }
    });
    return;
  }

  Rigidbody* selfBody = toA ? c.bodyA : c.bodyB;
  Rigidbody* otherBody = toA ? c.bodyB : c.bodyA;
  Collision collision;
  collision.collider = &other;
  collision.rigidbody = otherBody;
  collision.gameObject = otherBody ? otherBody->gameObject() : other.gameObject();
  // Velocity and normals are stored as A sees them; B gets them negated.
  collision.relativeVelocity = toA ? c.relativeVelocity : -c.relativeVelocity;
  collision.contactCount = c.pointCount;
  for (int i = 0; i < c.pointCount; ++i) {
    collision.contactPoints[i] = c.points[i];
    if (!toA) collision.contactPoints[i].normal = -c.points[i].normal;
  }
  // Solid contacts go to the body's object, so a body hears for colliders on its children; trigger
  // reports above go to the collider's own object.
  ListenerCache& listeners = selfBody ? selfBody->listeners_ : self.listeners_;
  const GameObject& receiver = selfBody ? *selfBody->gameObject() : *self.gameObject();
  listeners.ForEach(receiver, [&](PhysicsListener& listener) {
    switch (report.phase) {
      case Phase::Enter: listener.OnCollisionEnter(collision); break;
      case Phase::Stay: listener.OnCollisionStay(collision); break;
      case Phase::Exit: listener.OnCollisionExit(collision); break;
    }
  });
}

}  // namespace engine
