/*
 * Sorts what enters by tag: AI cars are handed to PoolW when there is one, AddTime objects are
 * deactivated here, and other colliders are ignored.
 */
#include "game/traffic/TriggerHideCar.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/Tag.h"

void TriggerHideCar::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(Tag::AI)) {
    if (PoolW* pool = PoolW::Instance()) pool->HideAICar(other.gameObject());
  } else if (other.CompareTag(Tag::AddTime)) {
    other.gameObject()->SetActive(false);
  }
}
