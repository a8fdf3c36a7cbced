/*
 * Keeps the shared meshes and materials and assembles vehicles from them. Plain, Glow and Shade
 * are each made once in a static, while Vehicle and Shadow fill one slot per kind when it is first
 * asked for. Part creates an object and lets Draw attach the renderer, and AddShell and AddWheels
 * build on both. A change to a shared material shows on everything drawn with it.
 */
#include "content/Models.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace content::models {

using engine::Material;
using engine::VehicleKind;

const engine::VehicleParts& Vehicle(VehicleKind kind) {
  // Sized on Motorbike being the last kind; a kind added after it would index past the end, here
  // and in Shadow. The array never moves, so references handed out stay valid.
  static std::array<engine::VehicleParts, static_cast<size_t>(VehicleKind::Motorbike) + 1> built;
  engine::VehicleParts& parts = built[static_cast<size_t>(kind)];
  // An empty body marks a slot that has not been built yet.
  if (!parts.body) parts = engine::VehicleMeshes::Build(kind);
  return parts;
}

const std::shared_ptr<engine::Mesh>& Shadow(VehicleKind kind) {
  static std::array<std::shared_ptr<engine::Mesh>, static_cast<size_t>(VehicleKind::Motorbike) + 1> built;
  std::shared_ptr<engine::Mesh>& mesh = built[static_cast<size_t>(kind)];
  if (!mesh) {
    const engine::Vector3 size = Vehicle(kind).size;
    // Adds 0.3 to both width and length, so a body 1.8 by 4.4 asks for a shadow 2.1 by 4.7.
    mesh = engine::VehicleMeshes::BlobShadow(size.x + 0.3f, size.z + 0.3f);
  }
  return mesh;
}

const std::shared_ptr<Material>& Plain() {
  static const auto material = std::make_shared<Material>("Plain");
  return material;
}

const std::shared_ptr<Material>& Glow() {
  static const auto material = [] {
    auto m = std::make_shared<Material>("Glow");
    m->unlit = true;
    m->renderQueue = 1;  // lamps sit on the trim
    return m;
  }();
  return material;
}

const std::shared_ptr<Material>& Shade() {
  static const auto material = [] {
    auto m = std::make_shared<Material>("Shade");
    m->transparent = true;
    return m;
  }();
  return material;
}

std::shared_ptr<Material> Paint(const std::string& name, engine::Color color) {
  // New on every call, so recolouring one paint leaves the others alone; parts that should change
  // together must share the returned pointer.
  auto m = std::make_shared<Material>(name);
  m->SetColor(Material::kDiffuseColor, color);
  m->renderQueue = -1;  // under the trim and lamps fitted on it
  return m;
}

void Draw(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<Material> material) {
  go->AddComponent<engine::MeshRenderer>(std::move(mesh), std::move(material));
}

engine::GameObject* Part(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<Material> material, engine::Vector3 position, engine::Quaternion rotation) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(position);
  go->transform()->SetLocalRotation(rotation);
  Draw(go, std::move(mesh), std::move(material));
  return go;
}

void AddShell(engine::Transform* model, const engine::VehicleParts& parts, std::shared_ptr<Material> paint) {
  Draw(model->gameObject(), parts.body, std::move(paint));
  Part("Trim", model, parts.trim, Plain());
  // Kinds without a rider leave this mesh null, and then no object is made for it.
  if (parts.rider) Part("Rider", model, parts.rider, Plain());
}

std::vector<engine::Transform*> AddWheels(engine::Transform* parent, const engine::VehicleParts& parts) {
  std::vector<engine::Transform*> wheels;
  for (size_t i = 0; i < parts.wheelPositions.size(); ++i) {
    // The list keeps the order of wheelPositions, so entry 2 is "Wheel2" at position 2. All wheels
    // draw the same mesh, and the pointers belong to objects in the scene, not to the caller.
    wheels.push_back(Part("Wheel" + std::to_string(i), parent, parts.wheel, Plain(), parts.wheelPositions[i])->transform());
  }
  return wheels;
}

}  // namespace content::models
