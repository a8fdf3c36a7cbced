#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;

// Plays a clip from its object. A 2D source sounds the same wherever it is; a spatial one is placed
// in the world: full volume within minDistance, then falling as minDistance / distance until
// maxDistance, beyond which it falls no further, and pitched by its motion relative to the
// listener (Doppler) scaled by dopplerLevel. Changes take effect at once. Muted, a source keeps
// playing silently. Disabling it stops it; enabling it plays it again when playOnAwake is set.
class AudioSource final : public Component {
 public:
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops what was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);  // 1 plays at the clip's rate; 2 an octave up
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
  bool spatial() const { return spatial_; }
  void SetSpatial(bool spatial);
  float minDistance() const { return minDistance_; }
  void SetMinDistance(float distance);
  float maxDistance() const { return maxDistance_; }
  void SetMaxDistance(float distance);
  float dopplerLevel() const { return dopplerLevel_; }
  void SetDopplerLevel(float level);  // 0 turns the shift off

  void Play();  // from the start, or from the time set before
  void Stop();
  void Pause();
  void UnPause();
  bool isPlaying() const;
  // The play position in seconds of the clip.
  float time() const;
  void SetTime(float seconds);

  // Plays a clip over whatever the source plays, with its settings and place, scaled in volume.
  // Stop ends these too.
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
  // A clip played once at a world position on a voice of the engine's own.
  static void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume = 1.0f);

  static const std::vector<AudioSource*>& allSources();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AudioSystem;

  // Pushes every setting to an OpenAL source (the clip's voice or a one-shot's).
  void Apply(unsigned source, float volumeScale, bool looping) const;
  void ApplyAll() const;
  // The system's once-a-frame update: place, measure the motion, re-pitch.
  void Follow(float dt, Vector3 listenerPosition, Vector3 listenerVelocity);
  bool Ready();  // has a voice in the live audio context
  // The voice's OpenAL source while it lives in the running audio context, else 0.
  unsigned LiveVoice() const;
  void Release();

  std::shared_ptr<AudioClip> clip_;
  bool loop_ = false;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool mute_ = false;
  bool playOnAwake_ = true;
  bool spatial_ = false;
  float minDistance_ = 1.0f;
  float maxDistance_ = 500.0f;
  float dopplerLevel_ = 1.0f;
  float startTime_ = 0.0f;  // where the next Play starts

  unsigned voice_ = 0;
  unsigned voiceBuffer_ = 0;  // what the voice holds: giving it another makes OpenAL allocate
  uint64_t generation_ = 0;
  Vector3 position_;
  Vector3 velocity_;
  bool placed_ = false;
  float doppler_ = 1.0f;  // the pitch factor of the current motion
};

}  // namespace engine
