/*
 * Forwards creation, activation and component attachment to the current engine, which holds the
 * objects, and answers tag and hierarchy queries itself. Tag searches scan the engine's object
 * list; parent and child lookups go through the transform, which the constructor leaves null, so
 * they need it set first.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return Engine::Current().CreateObject(std::move(name), parent);
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
  // Dormant objects are skipped because their build has not finished, even when their active flag
  // is set.
  for (GameObject* o : Engine::Current().Objects()) {
    if (o->activeInHierarchy_ && !o->dormant_ && o->tag_ == tag) return o;
  }
  return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> result;
  for (GameObject* o : Engine::Current().Objects()) {
    if (o->activeInHierarchy_ && !o->dormant_ && o->tag_ == tag) result.push_back(o);
  }
  return result;
}

void GameObject::SetActive(bool active) { Engine::Current().SetActive(*this, active); }

void GameObject::SetLayerRecursively(int layer) {
  layer_ = layer;
  // Inactive children get the layer too, since ChildObjects does not filter.
  for (GameObject* child : ChildObjects()) child->SetLayerRecursively(layer);
}

Component* GameObject::Attach(std::unique_ptr<Component> component) {
  return Engine::Current().Attach(*this, std::move(component));
}

GameObject* GameObject::ParentObject() const {
  return transform_->parent() ? transform_->parent()->gameObject() : nullptr;
}

std::vector<GameObject*> GameObject::ChildObjects() const {
  std::vector<GameObject*> result;
  result.reserve(transform_->children().size());
  for (Transform* t : transform_->children()) result.push_back(t->gameObject());
  return result;
}

}  // namespace engine
