#include "content/PlayerCars.h"

#include <string>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/RoadLayout.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "game/run/LineCarAudio.h"
#include "game/run/LineCarControl.h"
#include "game/traffic/Tag.h"
#include "game/traffic/TriggerScore.h"
#include "game/traffic/TriggerStar.h"
#include "game/traffic/TriggerStarFont.h"

namespace content {
namespace {

using build::Box;
using build::Hidden;
using build::Object;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

struct Vehicle {
  const char* name;
  const char* engineSound;
  bool moto;
  Vector3 size;  // width, height, length of the body
  float pitch;   // engine-sound lift while accelerating
  float camerZ;  // in-car view's lean forward and back
  float bodyRotationSpeed;
  float steery;
};

constexpr Vehicle kVehicles[] = {
    {"Hatch", "Audio/Engine_Hatchback", false, {1.75f, 1.45f, 3.9f}, 0.10f, 0.05f, 5.0f, 0.0f},
    {"Compact", "Audio/Engine_Hatchback", false, {1.75f, 1.40f, 4.1f}, 0.12f, 0.05f, 5.0f, 0.0f},
    {"Coupe", "Audio/Engine_Sedan", false, {1.80f, 1.30f, 4.3f}, 0.14f, 0.06f, 6.0f, 0.0f},
    {"Sedan", "Audio/Engine_Sedan", false, {1.80f, 1.45f, 4.6f}, 0.14f, 0.06f, 5.0f, 0.0f},
    {"Muscle", "Audio/Engine_SportsCar", false, {1.90f, 1.35f, 4.7f}, 0.18f, 0.07f, 6.0f, 0.0f},
    {"Sport", "Audio/Engine_SportsCar", false, {1.85f, 1.25f, 4.4f}, 0.20f, 0.07f, 7.0f, 0.0f},
    {"Moto", "Audio/Engine_Motorbike", true, {0.80f, 1.40f, 2.2f}, 0.25f, 0.08f, 8.0f, 0.0f},
    {"Grand", "Audio/Engine_SportsCar", false, {1.90f, 1.30f, 4.6f}, 0.20f, 0.07f, 7.0f, 0.0f},
    {"Super", "Audio/Engine_SportsCar", false, {1.95f, 1.15f, 4.5f}, 0.22f, 0.08f, 8.0f, 0.0f},
    {"Hyper", "Audio/Engine_SportsCar", false, {2.00f, 1.15f, 4.6f}, 0.24f, 0.08f, 8.0f, 0.0f},
    {"Proto", "Audio/Engine_SportsCar", false, {2.00f, 1.10f, 4.8f}, 0.26f, 0.09f, 8.0f, 0.0f},
};

// The crash check reaches this far past the front, so that a car at the front is inside it at least
// a physics step before the bodies touch, even when closing at highway speeds.
constexpr float kCrashCheckReach = 1.5f;
// The close-pass volume spans the neighbouring lanes' near halves.
constexpr Vector3 kClosePassSize = {6.4f, 2.0f, 6.0f};

std::shared_ptr<const engine::Template> Spark() {
  static const auto spark = std::make_shared<engine::Template>("Spark", [] { return Object("Spark"); });
  return spark;
}

void AddEffectVolume(const std::string& name, Transform* car, float x, const Vehicle& v) {
  GameObject* go = Object(name, car, {x, 0.0f, 0.0f});
  go->SetLayer(kPlayerVolumeLayer);
  Box(go, {0.8f, v.size.y, v.size.z}, {0.0f, v.size.y * 0.5f, 0.0f}, true);
  go->AddComponent<TriggerStar>()->effect = Spark();
}

GameObject* BuildVehicle(int id, const Vehicle& v) {
  const float halfLength = v.size.z * 0.5f;
  GameObject* root = Object("Car" + std::to_string(id) + v.name);
  root->SetTag(std::string(Tag::Player));
  Transform* car = root->transform();

  // The crash-check volume comes first, so that in a step where a car enters it and is hit, the
  // volume hears of it before the car body does.
  GameObject* body = Object("Body", car);
  GameObject* volumes = Object("Volumes", body->transform());
  GameObject* starFont = Object("TriggerStarFont", volumes->transform());
  starFont->SetLayer(kPlayerVolumeLayer);
  const float reach = halfLength + kCrashCheckReach;
  Box(starFont, {v.size.x + 0.6f, v.size.y, reach}, {0.0f, v.size.y * 0.5f, reach * 0.5f}, true);
  starFont->AddComponent<TriggerStarFont>();

  root->SetLayer(kPlayerLayer);
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  // Only pushes out of solids move the car; any velocity they leave dies away at once.
  rigidbody->SetDrag(20.0f);
  Box(root, {v.size.x, kSolidHeight, v.size.z}, {0.0f, kSolidHeight * 0.5f, 0.0f}, false);
  auto* control = root->AddComponent<LineCarControl>();
  control->isMoto = v.moto;
  control->pitch = v.pitch;
  control->camerZ = v.camerZ;
  control->bodyRotationSpeed = v.bodyRotationSpeed;
  control->steery = v.steery;
  if (v.moto) {
    control->motoX = 20.0f;
    control->motoY = 0.0f;
    control->motoZ = 0.0f;
    control->maxSteerAngle = 30.0f;
  }
  control->Body = body->transform();

  // The engine sound: silent in the garage; the controller switches it on in a road scene.
  auto* engineSource = root->AddComponent<engine::AudioSource>();
  engineSource->SetPlayOnAwake(false);
  engineSource->SetSpatial(true);
  engineSource->SetEnabled(false);
  auto* engineSound = root->AddComponent<LineCarAudio>();
  engineSound->m_AudioClip = engine::Resources::Load<engine::AudioClip>(v.engineSound);
  engineSound->source = engineSource;
  engineSound->SetEnabled(false);

  Object("Model", body->transform());
  Object("FollowPos", body->transform(), {0.0f, v.size.y * 0.85f, 0.0f});
  const float eyeHeight = v.moto ? 1.35f : v.size.y * 0.75f;
  control->steeringWheel = Object("SteeringWheel", body->transform(),
                                  v.moto ? Vector3{0.0f, 1.0f, 0.55f} : Vector3{-0.37f, eyeHeight - 0.25f, 0.35f})
                               ->transform();
  control->hand = Object("Hand", body->transform(), {-0.37f, eyeHeight - 0.3f, 0.3f});
  GameObject* dashboard = Object("Dashboard", body->transform(), {-0.37f, eyeHeight - 0.2f, 0.55f});
  control->speedPointer = Object("SpeedPointer", dashboard->transform(), {-0.08f, 0.0f, 0.0f})->transform();
  control->gearPointer = Object("GearPointer", dashboard->transform(), {0.08f, 0.0f, 0.0f})->transform();
  control->speedPointer->SetLocalEulerAngles({0.0f, 0.0f, -120.0f});
  control->rearLight = Hidden("RearLight", body->transform(), {0.0f, v.size.y * 0.5f, -halfLength});
  control->flame = Hidden("Flame", body->transform(), {v.moto ? 0.2f : 0.45f, 0.3f, -halfLength - 0.1f});
  const float wheelY = 0.33f;
  const float axle = halfLength - 0.8f;
  if (v.moto) {
    control->wheelMesh = {Object("WheelF", body->transform(), {0.0f, wheelY, axle})->transform(),
                          Object("WheelR", body->transform(), {0.0f, wheelY, -axle})->transform()};
  } else {
    const float track = v.size.x * 0.5f - 0.15f;
    control->wheelMesh = {Object("WheelFL", body->transform(), {-track, wheelY, axle})->transform(),
                          Object("WheelFR", body->transform(), {track, wheelY, axle})->transform(),
                          Object("WheelRL", body->transform(), {-track, wheelY, -axle})->transform(),
                          Object("WheelRR", body->transform(), {track, wheelY, -axle})->transform()};
  }

  Object("Light", car, {0.0f, v.size.y * 0.45f, halfLength});
  GameObject* chaseRig = Object("Camera", car);
  Object("CameraBack", chaseRig->transform(), {0.0f, 2.5f, -6.0f});

  // Camera positions 0 (in the car), 1 and 3 (behind it); position 0 leans on its eye point.
  GameObject* eye = Object("CockpitEye", car, {v.moto ? 0.0f : -0.37f, eyeHeight, v.moto ? -0.1f : 0.1f});
  control->cameraFollow1 = Object("CameraFollow1", eye->transform())->transform();
  control->cameraFollow2 = Object("CameraFollow2", car, {0.0f, 2.2f, -5.5f})->transform();
  control->cameraFollow3 = Object("CameraFollow3", car, {0.0f, 3.6f, -8.5f})->transform();
  GameObject* rig = Object("CameraContnier", car);
  control->cameraContnier = rig->transform();
  control->cameraTransform = Object("CameraTransform", rig->transform())->transform();
  control->shadow = Object("Shadow", car)->transform();
  GameObject* mirror = Object("BackCamera", car, {0.0f, eyeHeight + 0.15f, 0.3f});
  mirror->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  control->backCamera = mirror;

  GameObject* closePass = Object("TriggerScore", car);
  closePass->SetLayer(kPlayerVolumeLayer);
  Box(closePass, kClosePassSize, {0.0f, kClosePassSize.y * 0.5f, 0.0f}, true);
  closePass->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  closePass->AddComponent<TriggerScore>();
  const float side = v.size.x * 0.5f + 0.4f;
  AddEffectVolume("StarLeft", car, -side, v);
  AddEffectVolume("StarRight", car, side, v);
  return root;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Template>>& PlayerCars() {
  static const std::vector<std::shared_ptr<const engine::Template>> cars = [] {
    std::vector<std::shared_ptr<const engine::Template>> list;
    for (int id = 0; id < static_cast<int>(std::size(kVehicles)); ++id) {
      const Vehicle& v = kVehicles[id];
      list.push_back(std::make_shared<engine::Template>(std::string("Car") + std::to_string(id) + v.name,
                                                        [id, &v] { return BuildVehicle(id, v); }));
    }
    return list;
  }();
  return cars;
}

}  // namespace content
