/*
 * Renders two staged scenes, a highway with traffic and a line-up of vehicles, and saves each as a
 * PNG for a person to look at. Place turns a mesh and a material into an object, and PlaceVehicle
 * calls it repeatedly to assemble a vehicle from its parts under one root. Each test opens an
 * offscreen window, adds the render system, fills the scene, runs a single frame and then captures
 * it. The automatic checks are deliberately loose, so a picture can pass them and still look
 * wrong.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RoadMeshes.h"
#include "engine/render/SceneryMeshes.h"
#include "engine/render/VehicleMeshes.h"
#include "engine/render/Window.h"

using namespace engine;

namespace {

// The position and rotation are relative to the parent, or to the world when there is none. The
// mesh must not be null, because its name is read for the object, so callers check optional parts
// first.
GameObject* Place(const std::shared_ptr<Mesh>& mesh, std::shared_ptr<Material> material, Vector3 at,
                  Transform* parent = nullptr, Quaternion rotation = Quaternion::Identity()) {
  GameObject* o = GameObject::Create(mesh->name(), parent);
  o->transform()->SetLocalPosition(at);
  o->transform()->SetLocalRotation(rotation);
  o->AddComponent<MeshRenderer>(mesh, std::move(material));
  return o;
}

GameObject* PlaceVehicle(VehicleKind kind, Color paint, Vector3 at, float yaw = 0) {
  // Trim and lamps are shared by all vehicles and live until the process ends, so changing one of
  // them would affect the other test as well. The body material is made per vehicle, because the
  // paint differs.
  static const auto trim = std::make_shared<Material>("Trim");
  static const auto lamps = [] {
    auto m = std::make_shared<Material>("Lamps");
    m->unlit = true;
    return m;
  }();
  const VehicleParts parts = VehicleMeshes::Build(kind);
  GameObject* root = GameObject::Create("Vehicle");
  root->transform()->SetPosition(at);
  root->transform()->SetRotation(Quaternion::Euler(0, yaw, 0));
  auto body = std::make_shared<Material>("Body");
  body->SetColor(Material::kDiffuseColor, paint);
  Place(parts.body, body, {}, root->transform());
  Place(parts.trim, trim, {}, root->transform());
  Place(parts.brakeLights, lamps, {}, root->transform());
  // One wheel mesh is reused at each position, so the number of wheels comes only from the list of
  // positions.
  for (const Vector3& w : parts.wheelPositions) Place(parts.wheel, trim, w, root->transform());
  if (parts.rider) Place(parts.rider, trim, {}, root->transform());
  if (parts.handlebar) Place(parts.handlebar, trim, parts.handlebarPosition, root->transform());
  if (parts.blueBeacon) {
    Place(parts.blueBeacon, lamps, parts.blueBeaconPosition, root->transform());
    // The red beacon is placed with a half turn, so it faces the opposite way to the blue one.
    Place(parts.redBeacon, lamps, parts.redBeaconPosition, root->transform(), Quaternion::Euler(0, 180, 0));
  }
  auto shadow = std::make_shared<Material>("Shadow");
  shadow->transparent = true;
  // The shadow is 0.3 larger than the vehicle in both directions, which lets 0.15 show on each
  // side.
  Place(VehicleMeshes::BlobShadow(parts.size.x + 0.3f, parts.size.z + 0.3f), shadow, {}, root->transform());
  return root;
}

// Pictures for a person to look at stay in the build tree, replaced on every run.
std::string PicturePath(const std::string& name) {
  const char* build = std::getenv("LU_TEST_BINARY_DIR");
  // Without the environment variable the pictures go under googletest's temporary folder instead.
  const std::filesystem::path folder = std::filesystem::path(build ? build : testing::TempDir()) / "test-pictures";
  std::filesystem::create_directories(folder);
  return (folder / name).string();
}

// Builds a stretch of highway with traffic and renders it from a chase camera. The picture is
// written to the test's temporary folder for a person to look at; the checks below it make sure
// the main things are where they belong.
TEST(SceneImageTest, HighwayWithTrafficRendersAndSaves) {
  std::string error;
  auto window = Window::Open({.width = 960, .height = 540, .offscreen = true}, error);
  ASSERT_NE(window, nullptr) << error;
  Engine engine;
  auto& render = engine.AddSystem<RenderSystem>(window.get());
  render.settings().fog = {true, {0.7f, 0.8f, 0.9f, 1.0f}, 60.0f, 260.0f};

  GameObject* sun = GameObject::Create("Sun");
  sun->transform()->SetRotation(Quaternion::Euler(45, 35, 0));
  sun->AddComponent<Light>();

  const auto world = std::make_shared<Material>("World");
  const RoadOptions road;
  const auto segment = RoadMeshes::Segment(road);
  const auto rail = RoadMeshes::GuardRail(road.length);
  // Starting at -1 lays one stretch behind the camera. It gives the final check on culled objects
  // something to count.
  for (int i = -1; i < 8; ++i) {
    const float z = static_cast<float>(i) * road.length;
    Place(segment, world, {0, 0, z});
    Place(rail, world, {-8.6f, 0, z});
    // Turned to face the road, the rail runs back from where it is placed.
    Place(rail, world, {8.6f, 0, z + road.length}, nullptr, Quaternion::Euler(0, 180, 0));
    Place(SceneryMeshes::LampPost(), world, {-9.5f, 0, z + 10});
    for (int k = 0; k < 4; ++k) {
      // For i = -1 the sum is negative and wraps to a very large unsigned number. That is well
      // defined and the same on every run, so the trees stay repeatable.
      const uint64_t seed = static_cast<uint64_t>(i * 7 + k);
      const float side = k % 2 ? 1.0f : -1.0f;
      // The remainder runs from 0 to 8, so trees stand 14 to 22 from the middle of the road: even
      // k on the left, odd k on the right.
      const float x = side * (14.0f + static_cast<float>((seed * 5) % 9));
      Place(k < 2 ? SceneryMeshes::PineTree(seed) : SceneryMeshes::RoundTree(seed), world,
            {x, -0.25f, z + static_cast<float>(k) * 9.0f});
    }
    Place(SceneryMeshes::MarkerPost(), world, {8.0f, 0, z + 20});
  }
  Place(SceneryMeshes::Hill(90, 60, 16, 3), world, {-60, -0.4f, 180});
  Place(SceneryMeshes::Hill(70, 50, 11, 4), world, {55, -0.4f, 130});

  const auto lanes = RoadMeshes::LaneCentres(road);
  PlaceVehicle(VehicleKind::SportsCar, {0.85f, 0.12f, 0.1f, 1}, {lanes[1], 0, 10});
  PlaceVehicle(VehicleKind::Hatchback, {0.2f, 0.45f, 0.85f, 1}, {lanes[2], 0, 24});
  PlaceVehicle(VehicleKind::Sedan, {0.9f, 0.85f, 0.8f, 1}, {lanes[0], 0, 34});
  PlaceVehicle(VehicleKind::Truck, {0.15f, 0.5f, 0.3f, 1}, {lanes[3], 0, 40});
  PlaceVehicle(VehicleKind::Van, {0.95f, 0.75f, 0.15f, 1}, {lanes[1], 0, 55});
  PlaceVehicle(VehicleKind::PoliceCar, {1, 1, 1, 1}, {lanes[3], 0, 18});
  PlaceVehicle(VehicleKind::Motorbike, {0.1f, 0.1f, 0.12f, 1}, {lanes[0], 0, 14});

  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.55f, 0.72f, 0.9f, 1};
  camera->fieldOfView = 55;
  // The camera rides behind the sports car, a little to the right of its lane and above it. The
  // red paint check below depends on this view, so move the camera and the car together.
  cam->transform()->SetPosition({lanes[1] + 1.5f, 3.2f, 1.5f});
  cam->transform()->LookAt(Vector3{lanes[1], 1.0f, 14.0f});

  engine.Frame(1.0 / 60);
  const std::string path = PicturePath("highway.png");
  ASSERT_TRUE(render.CaptureFrame(path));
  EXPECT_GT(std::filesystem::file_size(path), 10000u);
  std::cout << "picture: " << path << "\n";

  const FramePixels frame = render.ReadFrame();
  // The sports car's red paint fills much of the picture right ahead of the camera.
  const Vector3 car = camera->WorldToScreenPoint({lanes[1], 0.6f, 8.0f});
  int red = 0, probed = 0;
  // The grid has 11 rows of 21 probes, 231 in all, and more than 77 of them must be red. The rest
  // may fall on glass, lamps or trim.
  for (int dy = -20; dy <= 20; dy += 4) {
    for (int dx = -40; dx <= 40; dx += 4, ++probed) {
      const auto p = frame.At(static_cast<int>(car.x) + dx, frame.height - 1 - static_cast<int>(car.y) + dy);
      // The limits leave room for shading: the paint's red of 0.85 is about 217 of 255 before
      // lighting, while its green and blue start near 30.
      if (p[0] > 150 && p[1] < 60 && p[2] < 60) ++red;
    }
  }
  EXPECT_GT(red, probed / 3);
  // Sky at the top.
  const auto sky = frame.At(frame.width / 2, 3);
  EXPECT_GT(sky[2], sky[0]);
  EXPECT_GT(render.lastFrameStats().culled, 0) << "what lies behind the camera is not drawn";
}

TEST(SceneImageTest, VehicleGallery) {
  std::string error;
  auto window = Window::Open({.width = 1200, .height = 500, .offscreen = true}, error);
  ASSERT_NE(window, nullptr) << error;
  Engine engine;
  auto& render = engine.AddSystem<RenderSystem>(window.get());
  GameObject* sun = GameObject::Create("Sun");
  // The sun shines away from the camera, towards -z, so it lights the sides of the vehicles that
  // the picture shows.
  sun->transform()->SetRotation(Quaternion::Euler(40, 140, 0));
  sun->AddComponent<Light>();
  const auto ground = std::make_shared<Material>("Ground", Color{0.45f, 0.47f, 0.5f, 1});
  Place(RoadMeshes::Segment({.lanes = 6, .length = 40}), ground, {0, 0, -10});
  const struct {
    VehicleKind kind;
    Color paint;
  } line[] = {{VehicleKind::Hatchback, {0.2f, 0.45f, 0.85f, 1}}, {VehicleKind::Sedan, {0.6f, 0.6f, 0.62f, 1}},
              {VehicleKind::Van, {0.95f, 0.75f, 0.15f, 1}},      {VehicleKind::Truck, {0.15f, 0.5f, 0.3f, 1}},
              {VehicleKind::SportsCar, {0.85f, 0.12f, 0.1f, 1}}, {VehicleKind::PoliceCar, {1, 1, 1, 1}},
              {VehicleKind::Motorbike, {0.1f, 0.3f, 0.8f, 1}}};
  // Seven vehicles 3.3 apart run from -9.9 to 9.9, which centres the row on the camera. Adding one
  // means moving the start as well.
  float x = -9.9f;
  for (const auto& v : line) {
    PlaceVehicle(v.kind, v.paint, {x, 0, 0}, 35);
    x += 3.3f;
  }
  GameObject* cam = GameObject::Create("Camera");
  auto* camera = cam->AddComponent<Camera>();
  camera->backgroundColor = {0.6f, 0.75f, 0.9f, 1};
  camera->fieldOfView = 32;
  // The camera stands at +z and looks back along -z, so the row appears reversed: the first
  // vehicle in the list is on the right of the picture.
  cam->transform()->SetPosition({0, 6.5f, 19});
  cam->transform()->LookAt(Vector3{0, 0.6f, 0});
  engine.Frame(1.0 / 60);
  const std::string path = PicturePath("vehicles.png");
  ASSERT_TRUE(render.CaptureFrame(path));
  std::cout << "picture: " << path << "\n";
  // Nothing may be culled, which shows that no vehicle has slipped wholly out of view. Wider
  // spacing or a narrower field of view can break this.
  EXPECT_EQ(render.lastFrameStats().culled, 0);
}

}  // namespace
