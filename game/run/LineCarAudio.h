#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine
class LineCarControl;

// The looping engine sound of a vehicle, pitched by the controller's revs and throttle.
class LineCarAudio final : public engine::Component {
 public:
  std::shared_ptr<engine::AudioClip> m_AudioClip;
  float pitchMultiplier = 1.0f;
  float pitchMin = 1.0f;
  float pitchMax = 2.0f;
  float highPitchMultiplier = 0.25f;
  float maxRolloffDistance = 500.0f;
  engine::Handle<LineCarControl> lineCarControl;
  engine::Handle<engine::AudioSource> source;
  float pitch = 0.0f;
  // The throttle's lift of the pitch, eased by the controller.
  float p = 0.0f;

  void SetUpEngineAudioSource(std::shared_ptr<engine::AudioClip> clip);

 protected:
  void Awake() override;
  void Update() override;
};
