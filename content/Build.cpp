/*
 * Makes named objects at a local position and fits box colliders to them; Hidden is Object plus a
 * switch-off, and the pointers returned let the caller go on configuring.
 */
#include "content/Build.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"

namespace content::build {

engine::GameObject* Object(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  return go;
}

engine::GameObject* Hidden(const std::string& name, engine::Transform* parent, engine::Vector3 position) {
  engine::GameObject* go = Object(name, parent, position);
  // Switched off only after creation and placing, so whatever a caller adds afterwards lands on an
  // inactive object.
  go->SetActive(false);
  return go;
}

engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, engine::Vector3 center, bool trigger) {
  auto* box = go->AddComponent<engine::BoxCollider>();
  box->SetSize(size);
  box->SetCenter(center);
  box->SetTrigger(trigger);
  return box;
}

}  // namespace content::build
