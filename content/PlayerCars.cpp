#include "content/PlayerCars.h"

#include <cmath>
#include <string>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/Models.h"
#include "content/RoadLayout.h"
#include "content/SceneLook.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/ScreenImage.h"
#include "engine/render/Texture.h"
#include "game/progress/GameData.h"
#include "game/run/LineCarAudio.h"
#include "game/run/LineCarControl.h"
#include "game/run/MenuCamera.h"
#include "game/replay/GhostCar.h"
#include "game/run/PlayShare.h"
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
  engine::VehicleKind kind;
  const char* engineSound;
  float pitch;   // engine-sound lift while accelerating
  float camerZ;  // in-car view's lean forward and back
  float bodyRotationSpeed;
};

using engine::VehicleKind;

constexpr Vehicle kVehicles[] = {
    {"Hatch", VehicleKind::Hatchback, "Audio/Engine_Hatchback", 0.10f, 0.05f, 5.0f},
    {"Compact", VehicleKind::Hatchback, "Audio/Engine_Hatchback", 0.12f, 0.05f, 5.0f},
    {"Coupe", VehicleKind::Sedan, "Audio/Engine_Sedan", 0.14f, 0.06f, 6.0f},
    {"Sedan", VehicleKind::Sedan, "Audio/Engine_Sedan", 0.14f, 0.06f, 5.0f},
    {"Muscle", VehicleKind::SportsCar, "Audio/Engine_SportsCar", 0.18f, 0.07f, 6.0f},
    {"Sport", VehicleKind::SportsCar, "Audio/Engine_SportsCar", 0.20f, 0.07f, 7.0f},
    {"Moto", VehicleKind::Motorbike, "Audio/Engine_Motorbike", 0.25f, 0.08f, 8.0f},
    {"Grand", VehicleKind::Sedan, "Audio/Engine_SportsCar", 0.20f, 0.07f, 7.0f},
    {"Super", VehicleKind::SportsCar, "Audio/Engine_SportsCar", 0.22f, 0.08f, 8.0f},
    {"Hyper", VehicleKind::SportsCar, "Audio/Engine_SportsCar", 0.24f, 0.08f, 8.0f},
    {"Proto", VehicleKind::SportsCar, "Audio/Engine_SportsCar", 0.26f, 0.09f, 8.0f},
};
constexpr int kCarCount = static_cast<int>(std::size(kVehicles));

// The crash check reaches this far past the front, so that a car at the front is inside it at least
// a physics step before the bodies touch, even when closing at highway speeds.
constexpr float kCrashCheckReach = 1.5f;
// The close-pass volume spans the neighbouring lanes' near halves.
constexpr Vector3 kClosePassSize = {6.4f, 2.0f, 6.0f};
// The steering wheel's tilt, as the controller turns it in every scheme.
constexpr float kWheelTilt = 21.0f;
// The rear-view mirror: its picture and where it shows, at the top of the screen.
constexpr int kMirrorWidth = 384;
constexpr int kMirrorHeight = 112;
constexpr engine::ScreenRect kMirrorRect{0.35f, 0.83f, 0.3f, 0.14f};
constexpr float kMirrorFrame = 0.006f;

std::shared_ptr<const engine::Template> Spark() {
  static const auto spark = std::make_shared<engine::Template>("Spark", [] { return Object("Spark"); });
  return spark;
}

// Each car's body paint is one material, reached through the car's PlayShare: the garage previews
// and applies colours on it and the road scene paints it with the applied colour.
const std::shared_ptr<engine::Material>& PaintOf(int id) {
  static const auto paints = [] {
    std::vector<std::shared_ptr<engine::Material>> list;
    for (int i = 0; i < kCarCount; ++i) {
      list.push_back(models::Paint("Paint" + std::to_string(i), GameData::carColors[static_cast<size_t>(i)]));
    }
    return list;
  }();
  return paints[static_cast<size_t>(id)];
}

// The gauges behind the wheel: a dark housing with two pale dials facing the driver (-z).
const std::shared_ptr<engine::Mesh>& GaugeCluster() {
  static const auto mesh = [] {
    engine::MeshBuilder b;
    b.AddBox({0.0f, 0.0f, 0.03f}, {0.32f, 0.15f, 0.06f}, {0.06f, 0.06f, 0.07f, 1.0f});
    for (float x : {-0.08f, 0.08f}) {
      b.SetPlacement({x, 0.0f, 0.0f}, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
      b.AddCylinderY({0.0f, 0.0f, 0.0f}, 0.062f, 0.062f, 0.004f, 16, {0.85f, 0.86f, 0.88f, 1.0f},
                     {0.85f, 0.86f, 0.88f, 1.0f});
    }
    return b.Build("GaugeCluster");
  }();
  return mesh;
}

std::shared_ptr<engine::Texture2D> Swatch(engine::Color c) {
  auto t = std::make_shared<engine::Texture2D>(1, 1);
  const auto byte = [](float v) { return static_cast<uint8_t>(std::lround(engine::Mathf::Clamp01(v) * 255.0f)); };
  t->SetPixels(1, 1, {byte(c.r), byte(c.g), byte(c.b), 255});
  return t;
}

void AddEffectVolume(const std::string& name, Transform* car, float x, Vector3 size) {
  GameObject* go = Object(name, car, {x, 0.0f, 0.0f});
  go->SetLayer(kPlayerVolumeLayer);
  Box(go, {0.8f, size.y, size.z}, {0.0f, size.y * 0.5f, 0.0f}, true);
  go->AddComponent<TriggerStar>()->effect = Spark();
}

// The view from the car: a camera with the player's ears, off in the garage.
void AddView(GameObject* go) {
  go->SetTag("MainCamera");
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 62.0f;
  camera->nearClipPlane = 0.05f;
  camera->farClipPlane = kViewDistance;
  camera->backgroundColor = SkyColor();
  go->AddComponent<engine::AudioListener>();
  go->AddComponent<MenuCamera>();
}

// The rear-view mirror: a camera looking back into a picture shown at the top of the screen, in a
// dark frame. The mirror setting shows and hides the whole object.
GameObject* AddMirror(Transform* car, const engine::VehicleParts& parts, bool moto) {
  GameObject* mirror = Object("BackCamera", car, parts.mirrorPosition);
  mirror->transform()->SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  auto picture = std::make_shared<engine::RenderTexture>(kMirrorWidth, kMirrorHeight);
  auto* camera = mirror->AddComponent<engine::Camera>();
  camera->targetTexture = picture;
  camera->fieldOfView = 30.0f;
  // Past the rider, who sits right behind a motorbike's mirror.
  camera->nearClipPlane = moto ? 1.0f : 0.3f;
  camera->farClipPlane = kViewDistance * 0.5f;
  camera->backgroundColor = SkyColor();
  auto* frame = mirror->AddComponent<engine::ScreenImage>();
  frame->texture = Swatch({0.05f, 0.05f, 0.06f, 1.0f});
  frame->rect = {kMirrorRect.x - kMirrorFrame, kMirrorRect.y - kMirrorFrame * 1.8f, kMirrorRect.width + 2 * kMirrorFrame,
                 kMirrorRect.height + 2 * kMirrorFrame * 1.8f};
  auto* image = mirror->AddComponent<engine::ScreenImage>();
  image->texture = picture;
  image->rect = kMirrorRect;
  image->flipHorizontally = true;
  image->sortingOrder = 1;
  mirror->AddComponent<MenuCamera>();
  return mirror;
}

GameObject* BuildVehicle(int id, const Vehicle& v) {
  const engine::VehicleParts& parts = models::Vehicle(v.kind);
  const bool moto = v.kind == VehicleKind::Motorbike;
  const Vector3 size = parts.size;
  const float halfLength = size.z * 0.5f;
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
  Box(starFont, {size.x + 0.6f, size.y, reach}, {0.0f, size.y * 0.5f, reach * 0.5f}, true);
  starFont->AddComponent<TriggerStarFont>();

  root->SetLayer(kPlayerLayer);
  auto* rigidbody = root->AddComponent<engine::Rigidbody>();
  // Only pushes out of solids move the car, and only across the road; any velocity they leave dies
  // away at once.
  rigidbody->SetDrag(20.0f);
  rigidbody->SetFreezePosition(false, true, false);
  Box(root, size, {0.0f, size.y * 0.5f, 0.0f}, false);
  auto* control = root->AddComponent<LineCarControl>();
  control->isMoto = moto;
  control->pitch = v.pitch;
  control->camerZ = v.camerZ;
  control->bodyRotationSpeed = v.bodyRotationSpeed;
  if (moto) {
    // The handlebar turns like a wheel, in the plane the controller tilts it to.
    control->motoX = kWheelTilt;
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

  Transform* model = Object("Model", body->transform())->transform();
  models::AddShell(model, parts, PaintOf(id));
  root->AddComponent<PlayShare>()->bodyMaterial = PaintOf(id);
  Object("FollowPos", body->transform(), {0.0f, size.y * 0.85f, 0.0f});
  for (Transform* wheel : models::AddWheels(body->transform(), parts)) control->wheelMesh.emplace_back(wheel);

  const Vector3 wheelAt = moto ? parts.handlebarPosition : parts.steeringWheelPosition;
  GameObject* steering = Object("SteeringWheel", body->transform(), wheelAt);
  steering->transform()->SetLocalEulerAngles({kWheelTilt, 0.0f, 0.0f});
  // A car's wheel leans toward the driver; a handlebar sits level.
  models::Part("Rim", steering->transform(), moto ? parts.handlebar : engine::VehicleMeshes::SteeringWheel(),
               models::Plain(), Vector3::Zero(),
               moto ? engine::Quaternion::Euler(-kWheelTilt, 0.0f, 0.0f) : engine::Quaternion::Identity());
  control->steeringWheel = steering->transform();
  control->hand = Object("Hand", body->transform(), wheelAt + Vector3{0.0f, -0.05f, -0.05f});
  GameObject* dashboard = models::Part("Dashboard", body->transform(), GaugeCluster(), models::Plain(),
                                       wheelAt + (moto ? Vector3{0.0f, 0.1f, 0.0f} : Vector3{0.0f, 0.09f, 0.16f}));
  const auto needle = engine::VehicleMeshes::Needle(0.055f);
  control->speedPointer = models::Part("SpeedPointer", dashboard->transform(), needle, models::Glow(), {-0.08f, 0.0f, -0.006f})->transform();
  control->gearPointer = models::Part("GearPointer", dashboard->transform(), needle, models::Glow(), {0.08f, 0.0f, -0.006f})->transform();
  control->speedPointer->SetLocalEulerAngles({0.0f, 0.0f, -120.0f});
  control->rearLight = Hidden("RearLight", body->transform(), Vector3::Zero());
  models::Draw(control->rearLight.get(), parts.brakeLights, models::Glow());
  control->flame = Hidden("Flame", body->transform(), parts.exhaustPosition);
  models::Draw(control->flame.get(), engine::VehicleMeshes::Flame(moto ? 0.4f : 0.6f), models::Glow());

  Object("Light", car, {0.0f, size.y * 0.45f, halfLength});
  GameObject* chaseRig = Object("Camera", car);
  Object("CameraBack", chaseRig->transform(), {0.0f, 2.5f, -6.0f});

  // Camera positions 0 (in the car), 1 and 3 (behind it); position 0 leans on its eye point.
  GameObject* eye = Object("CockpitEye", car, parts.driverEye);
  control->cameraFollow1 = Object("CameraFollow1", eye->transform())->transform();
  control->cameraFollow1->SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
  control->cameraFollow2 = Object("CameraFollow2", car, {0.0f, 2.3f, -5.8f})->transform();
  control->cameraFollow2->SetLocalEulerAngles({9.0f, 0.0f, 0.0f});
  control->cameraFollow3 = Object("CameraFollow3", car, {0.0f, 3.8f, -9.0f})->transform();
  control->cameraFollow3->SetLocalEulerAngles({13.0f, 0.0f, 0.0f});
  GameObject* rig = Object("CameraContnier", car);
  control->cameraContnier = rig->transform();
  GameObject* view = Object("CameraTransform", rig->transform());
  control->cameraTransform = view->transform();
  AddView(view);
  control->shadow = models::Part("Shadow", car, models::Shadow(v.kind), models::Shade())->transform();
  control->backCamera = AddMirror(car, parts, moto);

  GameObject* closePass = Object("TriggerScore", car);
  closePass->SetLayer(kPlayerVolumeLayer);
  Box(closePass, kClosePassSize, {0.0f, kClosePassSize.y * 0.5f, 0.0f}, true);
  closePass->AddComponent<engine::AudioSource>()->SetPlayOnAwake(false);
  closePass->AddComponent<TriggerScore>();
  const float side = size.x * 0.5f + 0.4f;
  AddEffectVolume("StarLeft", car, -side, size);
  AddEffectVolume("StarRight", car, side, size);
  return root;
}

}  // namespace

const std::vector<std::shared_ptr<const engine::Template>>& PlayerCars() {
  static const std::vector<std::shared_ptr<const engine::Template>> cars = [] {
    std::vector<std::shared_ptr<const engine::Template>> list;
    for (int id = 0; id < kCarCount; ++id) {
      const Vehicle& v = kVehicles[id];
      list.push_back(std::make_shared<engine::Template>(std::string("Car") + std::to_string(id) + v.name,
                                                        [id, &v] { return BuildVehicle(id, v); }));
    }
    return list;
  }();
  return cars;
}

std::vector<std::string> PlayerCarNames() {
  std::vector<std::string> names;
  for (const Vehicle& v : kVehicles) names.emplace_back(v.name);
  return names;
}

void BuildGhostCar() {
  // Pale blue, see-through and unlit, so that it reads as a car and never as traffic.
  static const auto look = [] {
    auto m = std::make_shared<engine::Material>("Ghost", engine::Color{0.7f, 0.93f, 1.0f, 0.42f});
    m->transparent = true;
    m->unlit = true;
    return m;
  }();
  GameObject* ghost = Object("Ghost");
  auto* car = ghost->AddComponent<GhostCar>();
  for (int id = 0; id < kCarCount; ++id) {
    const engine::VehicleParts& parts = models::Vehicle(kVehicles[id].kind);
    GameObject* model = Object("Ghost" + std::to_string(id) + kVehicles[id].name, ghost->transform());
    for (const auto& mesh : {parts.body, parts.trim, parts.rider}) {
      if (mesh) models::Part("Shell", model->transform(), mesh, look);
    }
    for (const Vector3& at : parts.wheelPositions) models::Part("Wheel", model->transform(), parts.wheel, look, at);
    model->SetActive(false);
    car->models.emplace_back(model);
  }
}

}  // namespace content
