/*
 * Prepares a vehicle's looping engine sound on wake-up and repitches it every frame. Update blends
 * the pitch from the controller's Revs and adds p, which the controller writes.
 */
#include "game/run/LineCarAudio.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "game/run/LineCarControl.h"

void LineCarAudio::Awake() {
  lineCarControl = GetComponent<LineCarControl>();
  SetUpEngineAudioSource(m_AudioClip);
}

void LineCarAudio::SetUpEngineAudioSource(std::shared_ptr<engine::AudioClip> clip) {
  engine::AudioSource* engineSound = source.get();
  if (!engineSound) return;
  // Read before the clip is moved away below; without a clip the random start range shrinks to
  // zero.
  const float length = clip ? clip->length() : 0.0f;
  engineSound->SetClip(std::move(clip));
  engineSound->SetVolume(1.0f);
  engineSound->SetLoop(true);
  // A random start point keeps engines that share a clip from sounding in step.
  engineSound->SetTime(engine::Random::Float(0.0f, length));
  // In the garage the engine stays silent: its source is switched off there.
  if (engineSound->isActiveAndEnabled()) engineSound->Play();
  engineSound->SetMinDistance(5.0f);
  engineSound->SetMaxDistance(maxRolloffDistance);
  engineSound->SetDopplerLevel(0.0f);
  engineSound->SetMute(PrefStore::GetBool(Set::STR_MUTE, false));
}

void LineCarAudio::Update() {
  const LineCarControl* car = lineCarControl.get();
  if (!car || !source) return;
  // With the defaults, Revs 0.5 gives 1.5, which the multipliers below reduce to 0.375 before p is
  // added.
  pitch = std::min(pitchMax, (1.0f - car->Revs) * pitchMin + car->Revs * pitchMax);
  source->SetPitch(p + pitch * pitchMultiplier * highPitchMultiplier);
}
