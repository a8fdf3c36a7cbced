/*
 * Releases pooled cars into one lane, governed by a countdown and a flag. Spawn advances the
 * countdown itself, so it must be called regularly. A traffic car entering the volume closes the
 * lane and is listed; the lane reopens, with a fresh short delay, when an exit leaves the list
 * empty.
 */
#include "game/traffic/SpawnCar.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/run/GameMgr.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/Tag.h"

void SpawnCar::Awake() {
  restime = engine::Random::Float(2.0f, 3.0f);
  // Room for every car the road may hold, so that the list never grows during play.
  if (const GameMgr* run = GameMgr::Instance()) aiList.reserve(static_cast<size_t>(run->aiNum));
}

void SpawnCar::Spawn() {
  timer += engine::Time::DeltaTime();
  if (!(timer > restime) || !can) return;
  PoolW* pool = PoolW::Instance();
  const GameMgr* run = GameMgr::Instance();
  if (pool && run && static_cast<int>(pool->caraiActive.size()) < run->aiNum) {
    if (CarAI* car = pool->GetAICar()) {
      // The position and the lane must be set before BeforeGetObject, which reads the lane to face
      // the car and records its x as the line to hold.
      car->transform()->SetPositionAndRotation(transform()->position(), transform()->rotation());
      car->way = way;
      car->BeforeGetObject();
    }
  }
  // Also reached when the cap or an empty pool let no car out, so a failed attempt waits a full
  // new delay.
  timer = 0.0f;
  restime = engine::Random::Float(2.0f, 5.0f);
}

void SpawnCar::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Tag::AI)) return;
  can = false;
  aiList.emplace_back(other.gameObject());
}

void SpawnCar::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(Tag::AI)) return;
  engine::GameObject* car = other.gameObject();
  const auto it = std::find_if(aiList.begin(), aiList.end(), [car](const auto& h) { return h.get() == car; });
  if (it != aiList.end()) aiList.erase(it);
  if (!aiList.empty()) return;
  timer = 0.0f;
  can = true;
  restime = engine::Random::Float(1.0f, 2.0f);
}
