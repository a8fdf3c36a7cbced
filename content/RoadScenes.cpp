#include "content/RoadScenes.h"

#include <memory>
#include <string>
#include <vector>

#include "content/Build.h"
#include "content/Layers.h"
#include "content/Models.h"
#include "content/PlayerCars.h"
#include "content/RoadLayout.h"
#include "content/RunScreens.h"
#include "content/Roadside.h"
#include "content/SceneLook.h"
#include "content/TrafficCars.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/replay/RunTape.h"
#include "game/run/AddTime.h"
#include "game/run/CamFollowMaro.h"
#include "game/run/CameraContiner.h"
#include "game/run/DesktopControls.h"
#include "game/run/GameMgr.h"
#include "game/run/GamePlay.h"
#include "game/run/SmoothFollowCSharp.h"
#include "game/traffic/IconAni.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/RoadSetting.h"
#include "game/traffic/Rotate.h"
#include "game/traffic/SpawnCar.h"
#include "game/traffic/SpawnParent.h"
#include "game/traffic/SpawnTime.h"
#include "game/traffic/Tag.h"
#include "game/traffic/TriggerHideCar.h"
#include "game/traffic/TriggerNextRoad.h"

namespace content {
namespace {

using build::Box;
using build::Hidden;
using build::Object;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

// A map's road: how many segments its ring has and how long each is, and how it looks.
struct Road {
  const char* scene;
  int segments;
  float segmentLength;
  RoadsideStyle roadside;
  SceneLook look;
};

engine::RoadOptions Carriageway(float length, engine::RoadOptions::CentreLine centre) {
  engine::RoadOptions road;
  road.lanes = static_cast<int>(kLaneX.size());
  road.laneWidth = kLaneWidth;
  road.length = length;
  road.shoulder = kBarrierX - 2.0f * kLaneWidth + 0.05f;
  road.centre = centre;
  return road;
}

// A bright morning in pine hills with wind turbines; a warm evening among broadleaf trees and
// street lamps, with a double line down the middle.
const Road kRoads[] = {
    {"Play0", 6, 100.0f, {Carriageway(100.0f, engine::RoadOptions::CentreLine::Dashed), true, true, false},
     {{0.63f, 0.77f, 0.92f, 1.0f}, {1.0f, 0.96f, 0.88f, 1.0f}, 1.0f, {48.0f, 30.0f, 0.0f},
      {0.55f, 0.6f, 0.68f, 1.0f}, {0.32f, 0.3f, 0.27f, 1.0f}, 90.0f, 400.0f}},
    {"Play1", 5, 120.0f, {Carriageway(120.0f, engine::RoadOptions::CentreLine::DoubleSolid), false, false, true},
     {{0.93f, 0.72f, 0.56f, 1.0f}, {1.0f, 0.8f, 0.6f, 1.0f}, 0.95f, {22.0f, -35.0f, 0.0f},
      {0.6f, 0.52f, 0.52f, 1.0f}, {0.3f, 0.24f, 0.22f, 1.0f}, 70.0f, 360.0f}},
};

constexpr float kRoadWidth = 2.0f * kBarrierX;
// Removal volumes trail the player by 30 m and collect cars that have run 220 m ahead.
constexpr float kRemoveBehind = 30.0f;
constexpr float kRemoveAhead = 220.0f;
// The mouth of a lane: a traffic car inside it keeps the next from being released there.
constexpr Vector3 kSpawnMouth = {3.0f, 2.0f, 10.0f};
constexpr Vector3 kPickupSize = {3.0f, 3.0f, 12.0f};
// Walls stand as tall as the guard rails on them, with a little to spare.
constexpr float kWallHeight = 1.0f;

std::shared_ptr<const engine::Template> Pickup() {
  static const auto pickup = std::make_shared<engine::Template>("AddTime", [] {
    GameObject* root = Object("AddTime");
    root->SetTag(std::string(Tag::AddTime));
    root->SetLayer(kPickupLayer);
    Box(root, kPickupSize, {0.0f, kPickupSize.y * 0.5f, 0.0f}, true);
    root->AddComponent<AddTime>();
    // A green clock that spins and pulses over the lane.
    GameObject* sign = models::Part("Model", root->transform(), ClockSign(), models::Glow(), {0.0f, 1.6f, 0.0f});
    sign->AddComponent<Rotate>();
    sign->AddComponent<IconAni>()->minSize = 0.8f;
    return root;
  });
  return pickup;
}

// Segment i starts at (i - 1) segment lengths, so the player starts at the head of segment 1 and
// the segment the first marker sends ahead is already behind.
RoadSetting* BuildRoad(const Road& road) {
  GameObject* ring = Object("RoadSetting");
  auto* setting = ring->AddComponent<RoadSetting>();
  setting->roadWay = kLaneX;
  setting->distance = static_cast<float>(road.segments) * road.segmentLength;
  setting->b = false;
  const float half = road.segmentLength * 0.5f;
  for (int i = 0; i < road.segments; ++i) {
    GameObject* segment = Object("Road" + std::to_string(i), ring->transform(),
                                 {0.0f, 0.0f, static_cast<float>(i - 1) * road.segmentLength});
    DressSegment(segment->transform(), i, road.roadside);
    for (float side : {-1.0f, 1.0f}) {
      GameObject* wall = Object(side < 0 ? "WallLeft" : "WallRight", segment->transform(),
                                {side * (kBarrierX + kBarrierThickness * 0.5f), 0.0f, half});
      wall->SetTag(std::string(Tag::Wall));
      wall->SetLayer(kDefaultLayer);
      Box(wall, {kBarrierThickness, kWallHeight, road.segmentLength}, {0.0f, kWallHeight * 0.5f, 0.0f}, false);
    }
    GameObject* marker = Object("Marker", segment->transform(), {0.0f, 0.0f, half});
    marker->SetLayer(kRoadVolumeLayer);
    Box(marker, {kRoadWidth, 4.0f, 2.0f}, {0.0f, 2.0f, 0.0f}, true);
    marker->AddComponent<TriggerNextRoad>();
    setting->roads.emplace_back(segment->transform());
  }
  return setting;
}

GameObject* RemovalVolume(const std::string& name, Transform* parent, float z) {
  GameObject* go = Object(name, parent, {0.0f, 0.0f, z});
  go->SetLayer(kRoadVolumeLayer);
  Box(go, {kRoadWidth + 4.0f, 6.0f, 6.0f}, {0.0f, 3.0f, 0.0f}, true);
  go->AddComponent<TriggerHideCar>();
  return go;
}

// The spawn points of the four lanes, the pickup spawner and the removal volumes, all riding ahead
// of the player with the group.
SpawnParent* BuildSpawner(float startX) {
  GameObject* group = Object("SpawnParent", nullptr, {startX, 0.0f, GameMgr::kSpawnAhead});
  for (int lane = 0; lane < static_cast<int>(kLaneX.size()); ++lane) {
    GameObject* point =
        Object("SpawnCar" + std::to_string(lane), group->transform(), {kLaneX[lane] - startX, 0.0f, 0.0f});
    point->SetLayer(kRoadVolumeLayer);
    Box(point, kSpawnMouth, {0.0f, kSpawnMouth.y * 0.5f, 0.0f}, true);
    point->AddComponent<SpawnCar>()->way = static_cast<Way>(lane);
  }
  GameObject* pickups = Object("SpawnTime", group->transform());
  auto* spawnTime = pickups->AddComponent<SpawnTime>();
  spawnTime->addTime = Pickup();
  spawnTime->SetEnabled(false);  // it switches itself on in the timed mode
  RemovalVolume("HideBehind", group->transform(), -GameMgr::kSpawnAhead - kRemoveBehind);
  RemovalVolume("HideAhead", group->transform(), kRemoveAhead - GameMgr::kSpawnAhead);
  return group->AddComponent<SpawnParent>();
}

engine::Camera* SpectatorCamera(GameObject* go) {
  auto* camera = go->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->farClipPlane = kViewDistance;
  camera->backgroundColor = SkyColor();
  // Shown only when chosen.
  camera->SetEnabled(false);
  return camera;
}

// Views of the car from outside it for a player at a desk: two smooth chase cameras and a high
// camera that keeps its distance behind the car.
std::vector<engine::Handle<engine::Camera>> SpectatorViews() {
  GameObject* group = Object("SpectatorViews");
  GameObject* chase = Object("SmoothFollow", group->transform(), {kLaneX[kStartLane], 4.0f, -14.0f});
  chase->AddComponent<SmoothFollowCSharp>();
  GameObject* maro = Object("CamFollowMaro", group->transform(), {kLaneX[kStartLane], 6.0f, -10.0f});
  maro->AddComponent<CamFollowMaro>();
  GameObject* high = Object("CameraContiner", group->transform(), {kLaneX[kStartLane], 16.0f, -18.0f});
  high->AddComponent<CameraContiner>()->distance = 18.0f;
  GameObject* highView = Object("View", high->transform());
  highView->transform()->SetLocalEulerAngles({35.0f, 0.0f, 0.0f});
  return {SpectatorCamera(chase), SpectatorCamera(maro), SpectatorCamera(highView)};
}

void BuildRoadScene(const Road& road) {
  // First, so that the run begins before anything of the scene wakes.
  Object("RunTape")->AddComponent<RunTape>();
  SetUpPhysicsLayers();
  ApplyLook(road.look);
  const float startX = kLaneX[kStartLane];
  BuildRoad(road);
  // The input drives the car before the run manager reads it in each physics step.
  BuildRunScreens();
  // Keys, gamepad and mouse beside the touch controls.
  Object("DesktopControls")->AddComponent<DesktopControls>()->views = SpectatorViews();

  GameObject* pool = Object("PoolW");
  pool->AddComponent<PoolW>()->carai = TrafficCars();

  SpawnParent* spawner = BuildSpawner(startX);

  // Built whether it drives or not, so that a run's scene is the same with it and without it.
  BuildGhostCar();

  GameObject* start = Object("GamePlay", nullptr, {startX, 0.0f, 0.0f});
  auto* play = start->AddComponent<GamePlay>();
  play->spawnParent = spawner;
  play->CameraFollow3 =
      Object("CameraFollow3", nullptr, {startX, GamePlay::kFollowHeight, -GamePlay::kFollowDistance})->transform();
  // The high chase position looks down the road over the car.
  play->CameraFollow3->SetLocalEulerAngles({24.0f, 0.0f, 0.0f});
  GameObject* lanes = Object("PoliceRoad");
  play->roads = lanes->transform();
  for (int lane = 0; lane < static_cast<int>(kLaneX.size()); ++lane) {
    play->roadWay.emplace_back(
        Object("Way" + std::to_string(lane), lanes->transform(), {kLaneX[lane], 0.75f, 0.0f})->transform());
  }
}

}  // namespace

void RegisterRoadScenes() {
  for (const Road& road : kRoads) {
    engine::SceneManager::Register(road.scene, [&road] { BuildRoadScene(road); });
  }
}

}  // namespace content
