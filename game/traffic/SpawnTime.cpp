/*
 * Keeps one pickup instance and moves it instead of creating new ones. Start makes it, switched
 * off, and copies the lane positions; Update places it again once it is inactive and the timer has
 * passed restartime.
 */
#include "game/traffic/SpawnTime.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/progress/Map.h"
#include "game/traffic/RoadSetting.h"

void SpawnTime::Awake() {
  const MapManager* maps = MapManager::Instance();
  SetEnabled(maps && maps->currentMap && maps->currentMap->type == Map::Type::Timer);
}

void SpawnTime::Start() {
  if (addTime) {
    go = addTime->Instantiate();
    if (go) go->SetActive(false);
  }
  if (const RoadSetting* road = RoadSetting::Instance()) roadWay = road->roadWay;
}

void SpawnTime::Update() {
  timer += engine::Time::DeltaTime();
  // The timer also runs while the pickup is out, so one switched off after more than restartime
  // seconds is placed again at the next update.
  if (!(timer > restartime) || !go || go->activeSelf()) return;
  const engine::Vector3 own = transform()->position();
  pos = {roadWay[static_cast<size_t>(engine::Random::IntInclusive(0, kWayCount - 1))], own.y, own.z};
  go->transform()->SetPosition(pos);
  go->SetActive(true);
  timer = 0.0f;
}
