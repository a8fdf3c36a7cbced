#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/render/VehicleMeshes.h"

namespace engine {
class GameObject;
class Material;
class Mesh;
class Transform;
}  // namespace engine

// The models and materials the scenes and templates share: every mesh is built once and every
// material made once, so a road full of cars costs a few dozen meshes.
namespace content::models {

// The vehicle of a kind, built on first use.
const engine::VehicleParts& Vehicle(engine::VehicleKind kind);

// Lit surfaces coloured by their vertices: trim, wheels, road, scenery.
const std::shared_ptr<engine::Material>& Plain();
// Lamps, flames and beacons: full colour whatever the light.
const std::shared_ptr<engine::Material>& Glow();
// Blob shadows: blended.
const std::shared_ptr<engine::Material>& Shade();
// A body paint of its own: the material's "_DiffuseColor" is the colour.
std::shared_ptr<engine::Material> Paint(const std::string& name, engine::Color color);

// An object under parent at a local place that draws the mesh with the material.
engine::GameObject* Part(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                         std::shared_ptr<engine::Material> material, engine::Vector3 position = engine::Vector3::Zero(),
                         engine::Quaternion rotation = engine::Quaternion::Identity());
// Draws the mesh from an object that exists already.
void Draw(engine::GameObject* go, std::shared_ptr<engine::Mesh> mesh, std::shared_ptr<engine::Material> material);

// The soft shadow under a vehicle of the kind, built on first use.
const std::shared_ptr<engine::Mesh>& Shadow(engine::VehicleKind kind);
// A vehicle's painted shell, trim and (for a motorbike) rider, drawn from `model` and below it.
void AddShell(engine::Transform* model, const engine::VehicleParts& parts, std::shared_ptr<engine::Material> paint);
// A wheel that turns about its own right axis at each of the vehicle's wheel positions, under parent.
std::vector<engine::Transform*> AddWheels(engine::Transform* parent, const engine::VehicleParts& parts);

}  // namespace content::models
