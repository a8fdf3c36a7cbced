/*
 * Builds the traffic cars that fill the road. A table of kinds pairs a name with a vehicle model
 * and its paints, and each entry becomes a template whose builder assembles a whole car: collider,
 * rigidbody and driver on the root, the visible parts under a body node, and three sensing volumes
 * ahead and behind. The table, the indicator mesh, the paint materials and the template list sit
 * in function-local statics, so they are made on first use and shared by the cars built later.
 */
#include "content/TrafficCars.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/Models.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "game/traffic/AITriggers.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/Tag.h"

namespace content {
namespace {

using build::Box;
using build::Hidden;
using build::Object;
using engine::GameObject;
using engine::Vector3;

// The name is also the key of the paint caches in NextPaint, so two kinds must not share one. They
// may share a model, as Sedan and Taxi do.
struct Kind {
  const char* name;
  engine::VehicleKind model;
  // Paints the copies of the kind take in turn.
  std::vector<engine::Color> paints;
};

using engine::VehicleKind;

// The builders in TrafficCars keep references to these elements, so the list has to stay static
// and must not be changed after it is made.
const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = {
      {"Sedan", VehicleKind::Sedan, {{0.62f, 0.64f, 0.67f, 1}, {0.1f, 0.12f, 0.16f, 1}, {0.55f, 0.08f, 0.1f, 1}}},
      {"Hatchback", VehicleKind::Hatchback, {{0.2f, 0.42f, 0.82f, 1}, {0.92f, 0.9f, 0.86f, 1}, {0.2f, 0.55f, 0.3f, 1}}},
      {"Taxi", VehicleKind::Sedan, {{0.98f, 0.76f, 0.1f, 1}}},
      {"Van", VehicleKind::Van, {{0.94f, 0.94f, 0.92f, 1}, {0.3f, 0.36f, 0.45f, 1}}},
      {"Estate", VehicleKind::Hatchback, {{0.45f, 0.2f, 0.12f, 1}, {0.78f, 0.78f, 0.8f, 1}}},
      {"Truck", VehicleKind::Truck, {{0.16f, 0.46f, 0.3f, 1}, {0.72f, 0.16f, 0.12f, 1}}},
      {"Coupe", VehicleKind::SportsCar, {{0.9f, 0.35f, 0.08f, 1}, {0.15f, 0.15f, 0.5f, 1}}},
      {"Delivery", VehicleKind::Van, {{0.95f, 0.72f, 0.2f, 1}, {0.6f, 0.12f, 0.12f, 1}}},
  };
  return kinds;
}

// Depth of the volumes ahead of and behind a car.
constexpr float kFrontReach = 4.0f;
// Used for the back trigger only; the speed trigger, though also behind the car, takes the front
// reach.
constexpr float kBackReach = 6.0f;
// A knock from the player dies away within a second or so.
constexpr float kKnockDrag = 2.0f;

// The amber indicator at the rear left corner, blinking with the light object.
const std::shared_ptr<engine::Mesh>& Indicator() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.AddBox(Vector3::Zero(), {0.18f, 0.1f, 0.04f}, {1.0f, 0.62f, 0.05f, 1.0f});
    return b.Build("Indicator");
  }();
  return mesh;
}

// Hands out the paints of a kind in rotation: three successive Sedans get entries 0, 1 and 2, and
// the fourth gets 0 again. Every kind needs at least one paint, since the count is the divisor.
// Cars of the same paint share one material, so changing it on one car would recolour the others.
std::shared_ptr<engine::Material> NextPaint(const Kind& k) {
  static std::map<std::string, std::vector<std::shared_ptr<engine::Material>>> paints;
  static std::map<std::string, size_t> next;
  auto& list = paints[k.name];
  if (list.empty()) {
    for (const engine::Color& c : k.paints) list.push_back(models::Paint(std::string(k.name) + "Paint", c));
  }
  return list[next[k.name]++ % list.size()];
}

// Here z is the middle of the volume along the car. The box is raised by half its height so that
// it stands on the car's origin, as the body's collider does.
GameObject* Volume(const std::string& name, engine::Transform* parent, Vector3 size, float z) {
  GameObject* go = Object(name, parent, {0.0f, 0.0f, z});
  go->SetLayer(kTrafficVolumeLayer);
  Box(go, size, {0.0f, size.y * 0.5f, 0.0f}, true);
  return go;
}

GameObject* BuildTraffic(const Kind& k) {
  const engine::VehicleParts& parts = models::Vehicle(k.model);
  const Vector3 size = parts.size;
  const float halfLength = size.z * 0.5f;
  GameObject* root = Object(std::string("Traffic") + k.name);
  root->SetTag(std::string(Tag::AI));
  root->SetLayer(kTrafficLayer);
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  rigidbody->SetDrag(kKnockDrag);
  // Holds the height fixed, so a knock can push the car along or across the road but not lift it.
  rigidbody->SetFreezePosition(false, true, false);
  Box(root, size, {0.0f, size.y * 0.5f, 0.0f}, false);
  auto* car = root->AddComponent<CarAI>();

  engine::Transform* t = root->transform();
  // The body carries the shell, wheels and lights, while the shadow hangs from the root: moving or
  // tilting the body leaves the shadow in place.
  GameObject* body = Object("Body", t);
  models::AddShell(Object("Model", body->transform())->transform(), parts, NextPaint(k));
  models::AddWheels(body->transform(), parts);
  models::Part("Shadow", t, models::Shadow(k.model), models::Shade());
  car->lightRed = Hidden("LightRed", body->transform(), Vector3::Zero());
  models::Draw(car->lightRed.get(), parts.brakeLights, models::Glow());
  // Sits 0.12 in from the left side and 0.03 behind the rear face, clear of the shell. The height
  // is capped for tall vehicles: a car 1.5 high gets 0.825, a truck 3 high gets 1.0 instead of
  // 1.65.
  car->lightYellow = Hidden("LightYellow", body->transform(),
                            {-size.x * 0.5f + 0.12f, std::min(size.y * 0.55f, 1.0f), -halfLength - 0.03f});
  models::Draw(car->lightYellow.get(), Indicator(), models::Glow());

  // The offset puts the near face of the volume flush with the bumper. For a car 4 long the middle
  // is at -5 and the volume runs from -2 to -8. It is 0.3 wider than the car on each side.
  Volume("BackTrigger", t, {size.x + 0.6f, size.y, kBackReach}, -halfLength - kBackReach * 0.5f)
      ->AddComponent<AIBackTrigger>();
  Volume("FrontTrigger", t, {size.x, size.y, kFrontReach}, halfLength + kFrontReach * 0.5f)
      ->AddComponent<AIFrontTrigger>();
  // Starts at the rear bumper as well, but reaches back 4 rather than 6, so it lies wholly inside
  // the back trigger.
  Volume("SpeedTrigger", t, {size.x, size.y, kFrontReach}, -halfLength - kFrontReach * 0.5f)
      ->AddComponent<AISpeedTtigger>();
  return root;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Template>>& TrafficCars() {
  static const std::vector<std::shared_ptr<const engine::Template>> cars = [] {
    std::vector<std::shared_ptr<const engine::Template>> list;
    for (const Kind& k : Kinds()) {
      // The builder captures the kind by reference, which holds because the table in Kinds() lives
      // as long as the program.
      list.push_back(
          std::make_shared<engine::Template>(std::string("Traffic") + k.name, [&k] { return BuildTraffic(k); }));
    }
    return list;
  }();
  return cars;
}

}  // namespace content
