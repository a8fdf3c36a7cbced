/*
 * Forwards a component's calls to its game object or to the current engine, which runs the life
 * cycle and the routines. Both are used unchecked, so most calls need an attached component and a
 * running engine; a component's constructor is too early.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"

namespace engine {

Component::~Component() = default;

Transform* Component::transform() const { return gameObject_->transform(); }
const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

void Component::SetEnabled(bool enabled) { Engine::Current().SetEnabled(*this, enabled); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartRoutine(Routine routine) {
  return Engine::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Engine::Current().StopRoutine(id); }

void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

}  // namespace engine
