#pragma once

#include <functional>
#include <string>

#include "engine/core/Quaternion.h"
#include "engine/core/Resource.h"
#include "engine/core/Vector3.h"

namespace engine {

class GameObject;
class Transform;

// A reusable object hierarchy (a prefab): a builder that creates the objects and returns the root.
// Instantiating runs the builder, places the root, then wakes the whole hierarchy at once, so
// references set by the builder are in place before any Awake.
class Template final : public Resource {
 public:
  using Builder = std::function<GameObject*()>;

  Template(std::string name, Builder build);

  const std::string& name() const { return name_; }
  // World position and rotation; the root is made a child of parent when one is given.
  GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr) const;
  // Keeps the template's own local placement under parent.
  GameObject* Instantiate(Transform* parent = nullptr) const;

 private:
  std::string name_;
  Builder build_;
};

}  // namespace engine
