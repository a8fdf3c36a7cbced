/*
 * Start creates a single effect instance under this object, and contacts switch that instance on
 * and off. Without a template `go` stays empty and both handlers do nothing.
 */
#include "game/traffic/TriggerStar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/traffic/Tag.h"

namespace {

bool ShowsEffect(const engine::Collider& other) {
  return other.CompareTag(Tag::AI) || other.CompareTag(Tag::Wall) || other.CompareTag(Tag::Police);
}

}  // namespace

void TriggerStar::Start() {
  if (!effect) return;
  go = effect->Instantiate(transform());
  if (go) go->SetActive(false);
}

void TriggerStar::OnTriggerEnter(engine::Collider& other) {
  if (!go || !ShowsEffect(other)) return;
  if (!go->activeSelf()) go->SetActive(true);
  // A further entry while the effect already shows still brings it back to the volume's position.
  go->transform()->SetPosition(transform()->position());
}

void TriggerStar::OnTriggerExit(engine::Collider& other) {
  // One leaving is enough, even with another still alongside.
  if (go && ShowsEffect(other)) go->SetActive(false);
}
