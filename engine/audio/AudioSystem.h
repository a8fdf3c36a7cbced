#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Vector3.h"

namespace engine {

class AudioClip;
class AudioSource;

// The sound of the loop (OpenAL Soft). It opens the default sound device; where there is none it
// says so in one log line (and nothing else reaches standard error) and runs silent: every source
// still plays, advances and ends on time, mixed into nothing on the engine's clock. Headless runs
// never touch a device or a sound server and always run silent, so their sound is as repeatable
// as the rest of the run. OpenAL Soft's own messages show with ALSOFT_LOGLEVEL set.
//
// Each frame, after the late update, it places the listener and every source, applies Doppler
// shifts, and frees finished one-shots. One at a time.
class AudioSystem final : public EngineSystem {
 public:
  enum class Output {
    Device,  // a real sound device
    Silent,  // mixed on the engine's clock into nothing (or into the output tap)
    None     // no mixer at all (OpenAL failed entirely): nothing plays, calls stay valid
  };
  struct Options {
    bool headless = false;
    // Format of the silent mix: low and mono is cheap; tests ask for more.
    int silentFrequency = 22050;
    bool silentStereo = false;
  };
  // The silent mix, interleaved, as it is made each frame.
  using OutputTap = std::function<void(std::span<const int16_t> samples)>;

  explicit AudioSystem(Options options);
  AudioSystem() : AudioSystem(Options{}) {}
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The running instance, or null.
  static AudioSystem* Active();

  Output output() const { return output_; }
  const std::string& deviceName() const { return deviceName_; }
  int outputFrequency() const { return frequency_; }
  int outputChannels() const { return channels_; }
  void SetOutputTap(OutputTap tap) { tap_ = std::move(tap); }

  void Render() override;

  // A sound played once at a fixed place in the world, on a voice of its own.
  void PlayClipAtPoint(std::shared_ptr<AudioClip> clip, Vector3 position, float volume);
  // Voices sounding now: sources' clips, their one-shots and the sounds played at a point.
  int playingVoiceCount() const;

 private:
  friend class AudioSource;
  friend class AudioClip;
  struct Voice {
    unsigned source = 0;
    std::shared_ptr<AudioClip> clip;
    AudioSource* owner = nullptr;  // null: played at a point
    float volume = 1.0f;
  };

  // False when there is no device to open.
  bool OpenDevice();
  void OpenSilentMixer();
  bool live() const;
  unsigned CreateSource();
  void DeleteSource(unsigned source);
  // A voice for a sound played once, playing `buffer`: a finished one kept for reuse (best one that
  // already holds the buffer: giving a voice a buffer makes OpenAL allocate), else a new one.
  unsigned OneShotVoice(unsigned buffer);
  // A one-shot's voice that has finished or been stopped, kept for the next one-shot.
  void Retire(const Voice& voice);
  unsigned BufferOf(const AudioClip& clip);
  void ReleaseBuffer(unsigned buffer);
  void PlayOneShot(AudioSource& owner, std::shared_ptr<AudioClip> clip, float volume);
  // Stops (and frees) or pauses / resumes the owner's one-shots.
  void StopOneShots(const AudioSource& owner);
  void PauseOneShots(const AudioSource& owner, bool pause);
  std::vector<Voice>& voices() { return voices_; }
  void UpdateListener(float dt);
  void MixSilent(float dt);

  Options options_;
  Output output_ = Output::None;
  std::string deviceName_;
  int frequency_ = 0;
  int channels_ = 0;
  void* device_ = nullptr;
  void* context_ = nullptr;
  void* renderSamples_ = nullptr;  // the loopback mixer's entry point
  uint64_t generation_ = 0;
  std::vector<Voice> voices_;
  struct IdleVoice {
    unsigned source = 0;
    unsigned buffer = 0;
  };
  std::vector<IdleVoice> idle_;
  std::vector<unsigned> buffers_;
  std::vector<float> mixFloat_;
  std::vector<int16_t> mix_;
  double pendingFrames_ = 0.0;
  OutputTap tap_;
  Vector3 listenerPosition_;
  Vector3 listenerVelocity_;
  bool listenerPlaced_ = false;
  bool sourceLimitReported_ = false;
};

}  // namespace engine
