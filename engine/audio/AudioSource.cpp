/*
 * Plays a clip through an OpenAL source, called the voice, which is created when first needed.
 * Setters store a value and push the settings to the voice and to the one-shots this object owns;
 * Follow does the same after measuring motion. A voice is valid only in the audio context whose
 * generation number it was made under, so calls check that number before they touch OpenAL.
 * Without a live voice the settings are just kept, and Play applies them later.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/EnabledComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

constexpr float kSpeedOfSound = 343.3f;

ALint State(unsigned source) {
  // Starts as stopped, so a query that fails reads as not playing.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

}  // namespace

AudioSource::~AudioSource() { Release(); }

unsigned AudioSource::LiveVoice() const {
  const AudioSystem* system = AudioSystem::Active();
  return system && voice_ && generation_ != 0 && generation_ == system->generation_ ? voice_ : 0;
}

const std::vector<AudioSource*>& AudioSource::allSources() { return EnabledComponents<AudioSource>(); }

void AudioSource::OnEnable() {
  EnabledComponents<AudioSource>().push_back(this);
  // Forgets the old place, so that a move made while disabled is not measured as a burst of speed.
  placed_ = false;
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
  std::erase(EnabledComponents<AudioSource>(), this);
  Release();
}

bool AudioSource::Ready() {
  AudioSystem* system = AudioSystem::Active();
  if (!system || system->output() == AudioSystem::Output::None) return false;
  // A voice from an earlier context is dropped without being deleted, as its id died with that
  // context. Clearing voiceBuffer_ makes the next Play attach the clip again.
  if (generation_ != system->generation_ || !voice_) {
    voice_ = system->CreateSource();
    voiceBuffer_ = 0;
    generation_ = voice_ ? system->generation_ : 0;
  }
  return voice_ != 0;
}

// Runs on disabling and again on destruction; the zeroed ids leave the second call nothing to
// delete.
void AudioSource::Release() {
  AudioSystem* system = AudioSystem::Active();
  if (system && generation_ != 0 && generation_ == system->generation_) {
    system->StopOneShots(*this);
    system->DeleteSource(voice_);
  }
  voice_ = 0;
  voiceBuffer_ = 0;
  generation_ = 0;
}

void AudioSource::Apply(unsigned source, float volumeScale, bool looping) const {
  alSourcef(source, AL_GAIN, mute_ ? 0.0f : std::max(0.0f, volume_ * volumeScale));
  alSourcef(source, AL_PITCH, std::max(0.0f, pitch_ * doppler_));
  alSourcei(source, AL_LOOPING, looping ? AL_TRUE : AL_FALSE);
  // A 2D source sits at zero relative to the listener and has no rolloff, so neither place nor
  // distance changes it.
  alSourcei(source, AL_SOURCE_RELATIVE, spatial_ ? AL_FALSE : AL_TRUE);
  // OpenAL's z axis points the opposite way to the engine's, hence the sign.
  const ALfloat where[3] = {spatial_ ? position_.x : 0.0f, spatial_ ? position_.y : 0.0f, spatial_ ? -position_.z : 0.0f};
  alSourcefv(source, AL_POSITION, where);
  alSourcef(source, AL_REFERENCE_DISTANCE, std::max(0.0f, minDistance_));
  alSourcef(source, AL_MAX_DISTANCE, std::max(minDistance_, maxDistance_));
  alSourcef(source, AL_ROLLOFF_FACTOR, spatial_ ? 1.0f : 0.0f);
}

void AudioSource::ApplyAll() const {
  if (!LiveVoice()) return;
  Apply(voice_, 1.0f, loop_);
  for (const AudioSystem::Voice& v : AudioSystem::Active()->voices()) {
    // One-shots keep their own volume scale and never loop, even when the source does.
    if (v.owner == this) Apply(v.source, v.volume, false);
  }
}

void AudioSource::Follow(float dt, Vector3 listenerPosition, Vector3 listenerVelocity) {
  const Vector3 p = transform()->position();
  // The first update after enabling, or a frame of zero length, has no earlier place to measure
  // from and gives no speed.
  velocity_ = placed_ && dt > 0.0f ? (p - position_) / dt : Vector3::Zero();
  position_ = p;
  placed_ = true;
  doppler_ = 1.0f;
  const Vector3 toListener = listenerPosition - p;
  const float distance = toListener.magnitude();
  if (spatial_ && dopplerLevel_ > 0.0f && distance > 1e-4f) {
    // OpenAL's Doppler formula, with this source's own level; speeds toward the listener count
    // positive, and neither may reach the speed of sound.
    const float limit = kSpeedOfSound / dopplerLevel_ * 0.99f;
    const float listener = std::min(Vector3::Dot(toListener, listenerVelocity) / distance, limit);
    const float source = std::min(Vector3::Dot(toListener, velocity_) / distance, limit);
    // At level 1, a source approaching a still listener at 34.33 gives 343.3 / 308.97, a pitch
    // about 1.11 times higher. The 0.99 in the limit keeps both terms above zero.
    doppler_ = (kSpeedOfSound - dopplerLevel_ * listener) / (kSpeedOfSound - dopplerLevel_ * source);
  }
  ApplyAll();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  // Setting the same clip again lets it play on; a different one also ends the one-shots, through
  // Stop.
  if (clip == clip_) return;
  Stop();
  clip_ = std::move(clip);
  startTime_ = 0.0f;
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  ApplyAll();
}
void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  ApplyAll();
}
void AudioSource::SetPitch(float pitch) {
  pitch_ = std::max(0.0f, pitch);
  ApplyAll();
}
void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyAll();
}
void AudioSource::SetSpatial(bool spatial) {
  spatial_ = spatial;
  ApplyAll();
}
void AudioSource::SetMinDistance(float distance) {
  minDistance_ = std::max(0.0f, distance);
  ApplyAll();
}
void AudioSource::SetMaxDistance(float distance) {
  maxDistance_ = std::max(0.0f, distance);
  ApplyAll();
}
void AudioSource::SetDopplerLevel(float level) {
  dopplerLevel_ = std::clamp(level, 0.0f, 5.0f);
  ApplyAll();
}

void AudioSource::Play() {
  if (!clip_ || clip_->samples() == 0) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("Audio: cannot play a disabled audio source on \"" + gameObject()->name() + "\"");
    return;
  }
  if (!Ready()) return;
  AudioSystem& system = *AudioSystem::Active();
  // OpenAL refuses a new buffer on a source that is playing or paused, so the stop comes first.
  alSourceStop(voice_);
  if (const unsigned buffer = system.BufferOf(*clip_); buffer != voiceBuffer_) {
    alSourcei(voice_, AL_BUFFER, static_cast<ALint>(buffer));
    voiceBuffer_ = buffer;
  }
  // Before the first Follow, position_ does not yet hold the object's place.
  if (!placed_) position_ = transform()->position();
  Apply(voice_, 1.0f, loop_);
  alSourcePlay(voice_);
  if (startTime_ > 0.0f) alSourcef(voice_, AL_SEC_OFFSET, startTime_);
  // The start time serves one Play; the next begins at zero unless SetTime is called again.
  startTime_ = 0.0f;
}

void AudioSource::Stop() {
  if (!LiveVoice()) return;
  alSourceStop(voice_);
  AudioSystem::Active()->StopOneShots(*this);
}

void AudioSource::Pause() {
  if (!LiveVoice()) return;
  if (State(voice_) == AL_PLAYING) alSourcePause(voice_);
  AudioSystem::Active()->PauseOneShots(*this, true);
}

void AudioSource::UnPause() {
  if (!LiveVoice()) return;
  // Only a paused voice is resumed, since alSourcePlay would start a stopped one from the
  // beginning.
  if (State(voice_) == AL_PAUSED) alSourcePlay(voice_);
  AudioSystem::Active()->PauseOneShots(*this, false);
}

bool AudioSource::isPlaying() const { return LiveVoice() && State(voice_) == AL_PLAYING; }

float AudioSource::time() const {
  if (LiveVoice()) {
    const ALint state = State(voice_);
    if (state == AL_PLAYING || state == AL_PAUSED) {
      ALfloat seconds = 0.0f;
      alGetSourcef(voice_, AL_SEC_OFFSET, &seconds);
      return seconds;
    }
  }
  // When stopped, this is where the next Play will begin.
  return startTime_;
}

void AudioSource::SetTime(float seconds) {
  const float length = clip_ ? clip_->length() : 0.0f;
  // Stays just short of the end, so a 2 second clip asked for 5 goes to 1.9999. Without a clip the
  // result is 0.
  seconds = std::clamp(seconds, 0.0f, std::max(0.0f, length - 1e-4f));
  if (LiveVoice()) {
    const ALint state = State(voice_);
    if (state == AL_PLAYING || state == AL_PAUSED) {
      alSourcef(voice_, AL_SEC_OFFSET, seconds);
      return;
    }
  }
  startTime_ = seconds;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  // Ready is needed although the one-shot sounds on another voice: ApplyAll, Stop and Pause return
  // early when this source has no live voice, and would then miss its one-shots.
  if (!clip || !isActiveAndEnabled() || !Ready()) return;
  AudioSystem::Active()->PlayOneShot(*this, std::move(clip), volumeScale);
}

void AudioSource::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  // With no audio system running, the call does nothing.
  if (AudioSystem* system = AudioSystem::Active()) system->PlayClipAtPoint(std::move(clip), position, volume);
}

}  // namespace engine
