#pragma once

#include <array>
#include <cstddef>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {

// The physics listeners among one object's components, remembered by each component's instance id
// (never reused), so that a report does not ask every component for its type again. A component
// added, removed or replaced since is looked at afresh.
class ListenerCache {
 public:
  // Calls fn for each listener on `receiver` that is enabled, active and not being destroyed.
  template <class Fn>
  void ForEach(const GameObject& receiver, Fn&& fn) {
    // By index: a listener may add components to its object meanwhile.
    const auto& components = receiver.components();
    for (size_t i = 0; i < components.size(); ++i) {
      Component& c = *components[i];
      PhysicsListener* listener = i < kRemembered && seen_[i].id == c.instanceId() ? seen_[i].listener : Look(i, c);
      if (listener && c.isActiveAndEnabled() && !c.destroyPending()) fn(*listener);
    }
  }

 private:
  // Components remembered per object, in place; any beyond are looked at every time.
  static constexpr size_t kRemembered = 8;

  struct Seen {
    int id = 0;  // instance ids start at 1
    PhysicsListener* listener = nullptr;
  };

  // Finds out whether the component at `index` listens, and remembers it.
  PhysicsListener* Look(size_t index, Component& component);

  std::array<Seen, kRemembered> seen_{};  // by the component's place on its object
};

}  // namespace engine
