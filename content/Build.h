#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Vector3.h"

namespace engine {
class BoxCollider;
}

// Small helpers for building scenes and templates by code.
namespace content::build {

// A new object at a local position under parent (or at a world position without one).
engine::GameObject* Object(const std::string& name, engine::Transform* parent = nullptr,
                           engine::Vector3 position = engine::Vector3::Zero());
// The same, made inactive.
engine::GameObject* Hidden(const std::string& name, engine::Transform* parent, engine::Vector3 position);
// A box collider of `size` centred at `center` in the object's own space.
engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, engine::Vector3 center, bool trigger);

}  // namespace content::build
