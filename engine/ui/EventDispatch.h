#pragma once

#include "engine/core/GameObject.h"

namespace engine {

// Calls fn on every enabled component of the object that implements H; false when there is none.
template <class H, class Fn>
bool ExecuteOn(GameObject& object, Fn&& fn) {
  bool found = false;
  // By index: a handler may add components to its own object.
  const auto& components = object.components();
  for (size_t i = 0; i < components.size(); ++i) {
    Component* c = components[i].get();
    auto* handler = dynamic_cast<H*>(c);
    if (!handler || !c->isActiveAndEnabled() || c->destroyPending()) continue;
    found = true;
    fn(*handler);
  }
  return found;
}

// The first object from start up through its ancestors with an enabled H handler, or null.
template <class H>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o; o = o->ParentObject()) {
    for (const auto& c : o->components()) {
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->destroyPending()) return o;
    }
  }
  return nullptr;
}

// Delivers to the first object up the hierarchy that handles H; returns it, or null.
template <class H, class Fn>
GameObject* ExecuteHierarchy(GameObject* start, Fn&& fn) {
  GameObject* target = FindHandler<H>(start);
  if (target) ExecuteOn<H>(*target, fn);
  return target;
}

}  // namespace engine
