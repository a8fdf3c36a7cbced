/*
 * The dynamic_cast that ForEach falls back on when no remembered answer fits.
 */
#include "engine/physics/ListenerCache.h"

namespace engine {

PhysicsListener* ListenerCache::Look(size_t index, Component& component) {
  auto* listener = dynamic_cast<PhysicsListener*>(&component);
  // Null is remembered too, sparing non-listeners the next cast.
  if (index < kRemembered) seen_[index] = {component.instanceId(), listener};
  return listener;
}

}  // namespace engine
