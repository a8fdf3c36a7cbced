/*
 * Runs a template's builder between the engine's BeginBuild and EndBuild, with the root attached
 * and placed inside that span. An empty builder or a null root is logged and returned as null.
 */
#include "engine/core/Template.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

Template::Template(std::string name, Builder build) : name_(std::move(name)), build_(std::move(build)) {}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) const {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject* root = build_ ? build_() : nullptr;
  if (root) {
    // Parent first, then place: the position is in world terms, so the local values depend on the
    // parent.
    if (parent) root->transform()->SetParent(parent, false);
    root->transform()->SetPositionAndRotation(position, rotation);
  } else {
    Log::Error("Template \"" + name_ + "\" built nothing");
  }
  engine.EndBuild();
  return root;
}

GameObject* Template::Instantiate(Transform* parent) const {
  Engine& engine = Engine::Current();
  engine.BeginBuild();
  GameObject* root = build_ ? build_() : nullptr;
  if (root && parent) root->transform()->SetParent(parent, false);
  if (!root) Log::Error("Template \"" + name_ + "\" built nothing");
  // Reached for a null root too, so each BeginBuild gets its EndBuild.
  engine.EndBuild();
  return root;
}

}  // namespace engine
