/*
 * Plays the engine's sound through OpenAL, on the default device if one opens and otherwise on a
 * loopback device mixed by hand from the frame time. The constructor picks the output and gives it
 * a new generation, which tells whether a clip's cached OpenAL buffer belongs to this instance. A
 * one-shot goes from clip to buffer to voice, stays in voices_ while it sounds, then moves to
 * idle_ so that its voice can be used again. Render works in a fixed order: listener, sources,
 * finished one-shots, silent mix. With no output at all, live() is false and play calls end
 * without a voice.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#if LU_WITH_ALSA
#include <alsa/asoundlib.h>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

AudioSystem* active = nullptr;
// Raised before use, so a live system has generation 1 or more, and a clip's buffer id cached
// under an earlier system does not match a later one.
uint64_t lastGeneration = 0;

ALCdevice* Device(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Context(void* c) { return static_cast<ALCcontext*>(c); }

// OpenAL's space is right-handed; ours is left-handed with the same x and y.
void ToAl(Vector3 v, ALfloat out[3]) {
  out[0] = v.x;
  out[1] = v.y;
  // Only z changes sign, so (1, 2, 3) becomes (1, 2, -3).
  out[2] = -v.z;
}

ALint State(ALuint source) {
  // If the query writes nothing, the voice counts as stopped and Render takes it back.
  ALint state = AL_STOPPED;
  alGetSourcei(source, AL_SOURCE_STATE, &state);
  return state;
}

// Only the starting capacity of voices_ and idle_, not a limit: a 33rd one-shot still plays if
// OpenAL has a source left.
constexpr size_t kOneShotsAtOnce = 32;

// OpenAL Soft reads its settings from the environment when it first starts. It writes its own
// errors to standard error, where a missing sound card shows as a line of its own beside ours;
// a user's ALSOFT_LOGLEVEL still wins. A headless run opens no device, so it starts no driver
// either: probing the PulseAudio server alone writes into the home folder.
void PrepareOpenAl(bool headless) {
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (headless) setenv("ALSOFT_DRIVERS", "null", 1);
}

// While OpenAL Soft opens a device, ALSA's complaints about a card that is not there stay off
// standard error; the engine reports the missing device itself. Later ones (a device in trouble
// while it plays) still show.
class QuietAlsa {
 public:
  // The handler is global to the process, so OpenDevice keeps this object alive around
  // alcOpenDevice alone.
  QuietAlsa() {
#if LU_WITH_ALSA
    snd_lib_error_set_handler(&Ignore);
#endif
  }
  ~QuietAlsa() {
#if LU_WITH_ALSA
    snd_lib_error_set_handler(nullptr);  // ALSA's own again
#endif
  }
  QuietAlsa(const QuietAlsa&) = delete;
  QuietAlsa& operator=(const QuietAlsa&) = delete;

#if LU_WITH_ALSA
 private:
  static void Ignore(const char*, int, const char*, int, const char*, ...) {}
#endif
};

}  // namespace

AudioSystem::AudioSystem(Options options) : options_(options) {
  if (active) Log::Error("A second audio system was created while one is running");
  active = this;
  // Room for the one-shots of busy play, so that playing one costs no allocation.
  voices_.reserve(kOneShotsAtOnce);
  idle_.reserve(kOneShotsAtOnce);
  // Must come before the first alc call, because the library reads these variables when it starts.
  PrepareOpenAl(options_.headless);
  if (!options_.headless && !OpenDevice()) Log::Warning("Audio: no sound device, running silent");
  // Reached by headless runs and after a failed device alike.
  if (output_ == Output::None) OpenSilentMixer();
  if (output_ != Output::None) {
    generation_ = ++lastGeneration;
    // With the rolloff of 1, reference distance of 1 and maximum of 500 that PlayClipAtPoint sets,
    // a sound 4 units away has a gain of 1/4, and beyond 500 it gets no quieter.
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    // Doppler is worked out per source (each has its own level), so OpenAL's own is off.
    alDopplerFactor(0.0f);
  }
}

bool AudioSystem::OpenDevice() {
  ALCdevice* device = nullptr;
  {
    const QuietAlsa quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) return false;
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // OpenAL wants a device's contexts destroyed before the device is closed. No member is set
    // yet, so OpenSilentMixer can still start from a clean state.
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return false;
  }
  device_ = device;
  context_ = context;
  output_ = Output::Device;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  deviceName_ = name ? name : "";
  ALCint frequency = 0;
  alcGetIntegerv(device, ALC_FREQUENCY, 1, &frequency);
  frequency_ = frequency;
  channels_ = 2;
  return true;
}

void AudioSystem::OpenSilentMixer() {
  // The loopback device mixes only when asked to, so the silent mix follows the engine's clock.
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  // Extension functions are fetched by name. If either is absent, or the extension is, device
  // stays null and the failure branch below reports it.
  auto render = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
  ALCdevice* device = open && render && alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") ? open(nullptr) : nullptr;
  const ALCint channels = options_.silentStereo ? ALC_STEREO_SOFT : ALC_MONO_SOFT;
  // Float output: OpenAL dithers 16-bit output, and silence should be exactly zero.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, channels, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, std::max(8000, options_.silentFrequency), 0};
  ALCcontext* context = device ? alcCreateContext(device, attributes) : nullptr;
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    Log::Error("Audio: OpenAL cannot mix; sound is off");
    return;
  }
  device_ = device;
  context_ = context;
  renderSamples_ = reinterpret_cast<void*>(render);
  output_ = Output::Silent;
  deviceName_ = "silent";
  // The rate after the floor of 8000, so a request for 4000 reports 8000. MixSilent must count
  // frames at the rate the context was given.
  frequency_ = attributes[5];
  channels_ = options_.silentStereo ? 2 : 1;
}

AudioSystem::~AudioSystem() {
  if (live()) {
    // Voices go before buffers, since OpenAL does not delete a buffer that is attached to a
    // source. The context goes after both, as al calls need a current one.
    for (AudioSource* s : AudioSource::allSources()) s->Release();
    for (const Voice& v : voices_) alDeleteSources(1, &v.source);
    voices_.clear();
    for (const IdleVoice& v : idle_) alDeleteSources(1, &v.source);
    idle_.clear();
    if (!buffers_.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers_.size()), buffers_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Context(context_));
    alcCloseDevice(Device(device_));
  }
  if (active == this) active = nullptr;
}

AudioSystem* AudioSystem::Active() { return active; }

bool AudioSystem::live() const { return output_ != Output::None; }

unsigned AudioSystem::CreateSource() {
  if (!live()) return 0;
  // Clears any older error, so that the check below sees only the result of alGenSources.
  alGetError();
  ALuint source = 0;
  alGenSources(1, &source);
  if (alGetError() != AL_NO_ERROR) {
    if (!sourceLimitReported_) Log::Warning("Audio: out of voices; further sounds are dropped");
    sourceLimitReported_ = true;
    return 0;
  }
  return source;
}

void AudioSystem::DeleteSource(unsigned source) {
  if (live() && source) alDeleteSources(1, &source);
}

// Uploads the samples on first use and caches the id on the clip with the current generation;
// later calls return that id until the generations differ. Returns 0 for an empty clip or without
// a mixer, which the play methods take as nothing to play.
unsigned AudioSystem::BufferOf(const AudioClip& clip) {
  if (!live() || clip.samples() == 0) return 0;
  if (clip.generation_ == generation_) return clip.buffer_;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, clip.data().data(), static_cast<ALsizei>(clip.data().size() * sizeof(int16_t)),
               clip.frequency());
  clip.buffer_ = buffer;
  clip.generation_ = generation_;
  buffers_.push_back(buffer);
  return buffer;
}

// Detaches the buffer from idle voices and sources before deleting it. Sounding one-shots are not
// searched, because each Voice shares ownership of its clip and so keeps it alive.
void AudioSystem::ReleaseBuffer(unsigned buffer) {
  if (!live()) return;
  // A buffer still held by a voice cannot go.
  for (IdleVoice& v : idle_) {
    if (v.buffer != buffer) continue;
    alSourcei(v.source, AL_BUFFER, 0);
    // One-shots only ask for nonzero buffers, so 0 matches no request, yet the voice can still be
    // taken and refilled.
    v.buffer = 0;
  }
  for (AudioSource* s : AudioSource::allSources()) {
    if (s->LiveVoice() && s->voiceBuffer_ == buffer) {
      // OpenAL rejects a change of buffer on a source that is playing or paused, so it stops
      // first.
      alSourceStop(s->voice_);
      alSourcei(s->voice_, AL_BUFFER, 0);
      s->voiceBuffer_ = 0;
    }
  }
  alDeleteBuffers(1, &buffer);
  std::erase(buffers_, buffer);
}

unsigned AudioSystem::OneShotVoice(unsigned buffer) {
  auto idle = std::find_if(idle_.begin(), idle_.end(), [buffer](const IdleVoice& v) { return v.buffer == buffer; });
  if (idle == idle_.end() && !idle_.empty()) idle = idle_.end() - 1;
  unsigned source = 0;
  if (idle != idle_.end()) {
    source = idle->source;
    const bool holds = idle->buffer == buffer;
    // Source and match are read before this line, as erasing invalidates the iterator.
    idle_.erase(idle);
    if (holds) return source;
  } else {
    source = CreateSource();
    if (!source) return 0;
  }
  alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
  return source;
}

// Adds to idle_ only; the caller removes the entry from voices_. Both callers do so from inside an
// erase_if over voices_, so this must not touch that vector.
void AudioSystem::Retire(const Voice& voice) {
  alSourceStop(voice.source);
  const unsigned buffer = BufferOf(*voice.clip);
  idle_.push_back({voice.source, buffer});
}

void AudioSystem::PlayOneShot(AudioSource& owner, std::shared_ptr<AudioClip> clip, float volume) {
  const unsigned buffer = BufferOf(*clip);
  const unsigned source = buffer ? OneShotVoice(buffer) : 0;
  if (!source) return;
  owner.Apply(source, volume, false);
  alSourcePlay(source);
  // The entry keeps the clip alive until the voice is retired, and its owner is how StopOneShots
  // and PauseOneShots find it.
  voices_.push_back({source, std::move(clip), &owner, volume});
}

void AudioSystem::PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume) {
  if (!clip) return;
  const unsigned buffer = BufferOf(*clip);
  const unsigned source = buffer ? OneShotVoice(buffer) : 0;
  if (!source) return;
  ALfloat p[3];
  ToAl(position, p);
  // Everything a reused voice may have been given before.
  alSourcef(source, AL_GAIN, std::max(0.0f, volume));
  alSourcef(source, AL_PITCH, 1.0f);
  alSourcei(source, AL_LOOPING, AL_FALSE);
  alSourcei(source, AL_SOURCE_RELATIVE, AL_FALSE);
  alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
  alSourcefv(source, AL_POSITION, p);
  alSourcef(source, AL_REFERENCE_DISTANCE, 1.0f);
  alSourcef(source, AL_MAX_DISTANCE, 500.0f);
  alSourcePlay(source);
  // With a null owner no source can stop or pause this sound; it leaves the list once Render finds
  // it finished.
  voices_.push_back({source, std::move(clip), nullptr, volume});
}

void AudioSystem::StopOneShots(const AudioSource& owner) {
  std::erase_if(voices_, [&](const Voice& v) {
    if (v.owner != &owner) return false;
    Retire(v);
    return true;
  });
}

void AudioSystem::PauseOneShots(const AudioSource& owner, bool pause) {
  for (const Voice& v : voices_) {
    if (v.owner != &owner) continue;
    // The state checks matter: playing a voice that has already stopped would start its sound
    // again from the beginning.
    if (pause && State(v.source) == AL_PLAYING) alSourcePause(v.source);
    if (!pause && State(v.source) == AL_PAUSED) alSourcePlay(v.source);
  }
}

int AudioSystem::playingVoiceCount() const {
  if (!live()) return 0;
  int count = 0;
  for (const Voice& v : voices_) count += State(v.source) == AL_PLAYING ? 1 : 0;
  for (const AudioSource* s : AudioSource::allSources()) count += s->isPlaying() ? 1 : 0;
  return count;
}

void AudioSystem::UpdateListener(float dt) {
  const auto& listeners = AudioListener::allListeners();
  // The first active listener in the list counts and others are ignored. With none, the defaults
  // below stand.
  auto it = std::find_if(listeners.begin(), listeners.end(), [](const AudioListener* l) { return l->isActiveAndEnabled(); });
  Vector3 position;
  Vector3 forward = Vector3::Forward();
  Vector3 up = Vector3::Up();
  if (it != listeners.end()) {
    const Transform& t = *(*it)->transform();
    position = t.position();
    forward = t.forward();
    up = t.up();
  }
  // Velocity is the move since the last call over dt: 0.5 units in 0.02 s gives 25 units per
  // second. The first placement and a dt of zero give zero, which avoids a false jump and a
  // division by zero.
  listenerVelocity_ = listenerPlaced_ && dt > 0.0f ? (position - listenerPosition_) / dt : Vector3::Zero();
  listenerPosition_ = position;
  listenerPlaced_ = true;
  ALfloat p[3], orientation[6];
  ToAl(position, p);
  ToAl(forward, orientation);
  // OpenAL takes the orientation as six floats, forward first and then up.
  ToAl(up, orientation + 3);
  alListenerfv(AL_POSITION, p);
  alListenerfv(AL_ORIENTATION, orientation);
}

void AudioSystem::Render() {
  if (!live()) return;
  const float dt = Engine::Exists() ? Time::UnscaledDeltaTime() : 0.0f;
  UpdateListener(dt);
  for (AudioSource* s : AudioSource::allSources()) s->Follow(dt, listenerPosition_, listenerVelocity_);
  // One-shots that have finished give their voices back.
  std::erase_if(voices_, [this](const Voice& v) {
    const ALint state = State(v.source);
    // A paused one-shot keeps its voice so that PauseOneShots can resume it.
    if (state == AL_PLAYING || state == AL_PAUSED) return false;
    Retire(v);
    return true;
  });
  if (output_ == Output::Silent) MixSilent(dt);
}

void AudioSystem::MixSilent(float dt) {
  // The fraction of a frame carries over: at 22050 Hz, steps of 1/60 s add about 367.5 each, so
  // calls mix 367 or 368 frames and the total does not drift.
  pendingFrames_ += static_cast<double>(dt) * frequency_;
  const auto frames = static_cast<size_t>(pendingFrames_);
  if (frames == 0) return;
  pendingFrames_ -= static_cast<double>(frames);
  mixFloat_.resize(frames * static_cast<size_t>(channels_));
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderSamples_)(Device(device_), mixFloat_.data(), static_cast<ALCsizei>(frames));
  // The mix above is needed even without a tap, because rendering is what moves the playing sounds
  // forward to their end.
  if (!tap_) return;
  mix_.resize(mixFloat_.size());
  std::transform(mixFloat_.begin(), mixFloat_.end(), mix_.begin(), [](float v) {
    // Clamping first keeps a loud mix from overflowing the 16-bit range: 1.5 becomes 32767 and
    // -1.0 becomes -32767.
    return static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
  });
  tap_(mix_);
}

}  // namespace engine
