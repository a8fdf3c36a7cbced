#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Material;
class Mesh;

// Draws a mesh with a material at its object's place in the world (the object's world matrix,
// scale included). Nothing is drawn while either is missing.
class MeshRenderer final : public Component {
 public:
  MeshRenderer() = default;
  MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
      : mesh(std::move(mesh)), material(std::move(material)) {}

  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> material;

  static const std::vector<MeshRenderer*>& allRenderers();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
