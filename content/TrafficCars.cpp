#include "content/TrafficCars.h"

#include <string>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/RoadLayout.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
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

struct Kind {
  const char* name;
  Vector3 size;  // width, height, length
};

constexpr Kind kKinds[] = {
    {"Sedan", {1.80f, 1.45f, 4.4f}}, {"Hatchback", {1.75f, 1.50f, 3.9f}}, {"Taxi", {1.80f, 1.50f, 4.5f}},
    {"Van", {2.00f, 2.10f, 5.0f}},   {"Pickup", {2.00f, 1.80f, 5.3f}},    {"Truck", {2.40f, 3.00f, 8.0f}},
    {"Bus", {2.50f, 3.20f, 11.0f}},  {"Suv", {1.90f, 1.80f, 4.7f}},
};

// Depth of the volumes ahead of and behind a car.
constexpr float kFrontReach = 4.0f;
constexpr float kBackReach = 6.0f;
// A knock from the player dies away within a second or so.
constexpr float kKnockDrag = 2.0f;

GameObject* Volume(const std::string& name, engine::Transform* parent, Vector3 size, float z) {
  GameObject* go = Object(name, parent, {0.0f, 0.0f, z});
  go->SetLayer(kTrafficVolumeLayer);
  Box(go, size, {0.0f, size.y * 0.5f, 0.0f}, true);
  return go;
}

GameObject* BuildTraffic(const Kind& k) {
  const float halfLength = k.size.z * 0.5f;
  GameObject* root = Object(std::string("Traffic") + k.name);
  root->SetTag(std::string(Tag::AI));
  root->SetLayer(kTrafficLayer);
  root->AddComponent<engine::Rigidbody>()->SetDrag(kKnockDrag);
  Box(root, {k.size.x, kSolidHeight, k.size.z}, {0.0f, kSolidHeight * 0.5f, 0.0f}, false);
  auto* car = root->AddComponent<CarAI>();

  engine::Transform* t = root->transform();
  GameObject* body = Object("Body", t);
  Object("Model", body->transform());
  car->lightRed = Hidden("LightRed", body->transform(), {0.0f, k.size.y * 0.4f, -halfLength});
  car->lightYellow = Hidden("LightYellow", body->transform(), {-k.size.x * 0.45f, k.size.y * 0.4f, -halfLength});

  Volume("BackTrigger", t, {k.size.x + 0.6f, k.size.y, kBackReach}, -halfLength - kBackReach * 0.5f)
      ->AddComponent<AIBackTrigger>();
  Volume("FrontTrigger", t, {k.size.x, k.size.y, kFrontReach}, halfLength + kFrontReach * 0.5f)
      ->AddComponent<AIFrontTrigger>();
  Volume("SpeedTrigger", t, {k.size.x, k.size.y, kFrontReach}, -halfLength - kFrontReach * 0.5f)
      ->AddComponent<AISpeedTtigger>();
  return root;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Template>>& TrafficCars() {
  static const std::vector<std::shared_ptr<const engine::Template>> cars = [] {
    std::vector<std::shared_ptr<const engine::Template>> list;
    for (const Kind& k : kKinds) {
      list.push_back(
          std::make_shared<engine::Template>(std::string("Traffic") + k.name, [&k] { return BuildTraffic(k); }));
    }
    return list;
  }();
  return cars;
}

}  // namespace content
