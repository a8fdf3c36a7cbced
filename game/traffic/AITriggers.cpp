/*
 * Physics callbacks on a traffic car's trigger volumes write straight into its CarAI: enter and
 * exit switch the red light, while the stay callbacks change the speed a little at a time, scaled
 * by the step's time. Each component looks its car up once in Awake and ignores contacts when none
 * was found.
 */
#include "game/traffic/AITriggers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/Tag.h"

void AIBackTrigger::Awake() { carAI = transform()->root()->gameObject()->GetComponent<CarAI>(); }

void AIBackTrigger::OnTriggerEnter(engine::Collider& other) {
  if (carAI && other.CompareTag(Tag::Player)) carAI->RedLight(true);
}

void AIBackTrigger::OnTriggerExit(engine::Collider& other) {
  if (carAI && other.CompareTag(Tag::Player)) carAI->RedLight(false);
}

void AIFrontTrigger::Awake() { carAI = transform()->root()->gameObject()->GetComponent<CarAI>(); }

void AIFrontTrigger::OnTriggerStay(engine::Collider& other) {
  if (carAI && (other.CompareTag(Tag::AI) || other.CompareTag(Tag::Player))) {
    carAI->speed -= CarAI::kSpeedChange * engine::Time::DeltaTime();
  }
}

// The car is sought on the direct parent here, not on the root, so this volume must hang directly
// below the object with the CarAI.
void AISpeedTtigger::Awake() {
  if (engine::Transform* parent = transform()->parent()) carAI = parent->gameObject()->GetComponent<CarAI>();
}

void AISpeedTtigger::OnTriggerStay(engine::Collider& other) {
  if (carAI && other.CompareTag(Tag::AI)) carAI->speed += CarAI::kSpeedChange * engine::Time::DeltaTime();
}
