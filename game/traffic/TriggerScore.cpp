/*
 * Registers its object with GameMgr at start, then on a qualifying exit adds the reward to the
 * run's totals and calls UpdateScore after all three have changed.
 */
#include "game/traffic/TriggerScore.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "game/run/GameMgr.h"
#include "game/run/ResManager.h"
#include "game/traffic/Tag.h"

void TriggerScore::Start() {
  audioSource = GetComponent<engine::AudioSource>();
  if (GameMgr* run = GameMgr::Instance()) run->triggerScoreCar = gameObject();
  const ResManager* resources = ResManager::Instance();
  if (audioSource && resources) audioSource->SetClip(resources->LoadResource<engine::AudioClip>("Audio/CC"));
}

void TriggerScore::OnTriggerExit(engine::Collider& other) {
  GameMgr* run = GameMgr::Instance();
  if (!run || !other.CompareTag(Tag::AI)) return;
  // The speed counts at the moment of leaving, not of entering: exactly 80 pays, 79.9 does not.
  if (run->currentSpeed < kMinimumSpeed || run->over) return;
  run->score += kScore;
  run->coins += kCoins;
  run->miss += 1;
  run->UpdateScore();
  if (audioSource) audioSource->Play();
}
