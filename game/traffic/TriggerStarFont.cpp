/*
 * Keeps a list of the AI cars inside, added on entry and removed on exit, which Check searches by
 * object identity. Start hands this component to the LineCarControl above it through `tsf`.
 */
#include "game/traffic/TriggerStarFont.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarControl.h"
#include "game/traffic/Tag.h"

void TriggerStarFont::Start() {
  // Room for every car the road may hold, so that the list never grows during play.
  if (const GameMgr* run = GameMgr::Instance()) cars.reserve(static_cast<size_t>(run->aiNum));
  engine::Transform* car = transform();
  // The climb stops at null when there are fewer than three parents, and then no controller is
  // told.
  for (int level = 0; level < 3 && car; ++level) car = car->parent();
  if (!car) return;
  if (LineCarControl* control = car->gameObject()->GetComponent<LineCarControl>()) control->tsf = this;
}

bool TriggerStarFont::Check(const engine::GameObject* obj) const {
  return obj && std::any_of(cars.begin(), cars.end(), [obj](const auto& car) { return car.get() == obj; });
}

void TriggerStarFont::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(Tag::AI)) cars.emplace_back(other.gameObject());
}

void TriggerStarFont::OnTriggerExit(engine::Collider& other) {
  if (!other.CompareTag(Tag::AI)) return;
  const engine::GameObject* car = other.gameObject();
  const auto it = std::find_if(cars.begin(), cars.end(), [car](const auto& h) { return h.get() == car; });
  // One exit removes one entry, the oldest match, so a car listed twice needs two exits before
  // Check stops finding it.
  if (it != cars.end()) cars.erase(it);
}
