/*
 * Calls SetNextRoad once for each entry of a Player collider; without a RoadSetting instance the
 * entry does nothing.
 */
#include "game/traffic/TriggerNextRoad.h"

#include "engine/physics/Collider.h"
#include "game/traffic/RoadSetting.h"
#include "game/traffic/Tag.h"

void TriggerNextRoad::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(Tag::Player)) return;
  if (RoadSetting* road = RoadSetting::Instance()) road->SetNextRoad();
}
