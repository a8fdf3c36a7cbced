#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Resource.h"

namespace engine {

// A sound: mono 16-bit samples at a rate. Immutable once made; the sound device gets its copy when
// the clip first plays.
class AudioClip final : public Resource {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples, int frequency);
  ~AudioClip() override;
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // Null, with a log line, when the file is missing or not a WAV the engine can play.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  const std::string& name() const { return name_; }
  const std::vector<int16_t>& data() const { return samples_; }
  int frequency() const { return frequency_; }
  int samples() const { return static_cast<int>(samples_.size()); }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(samples_.size()) / static_cast<float>(frequency_); }

 private:
  friend class AudioSystem;

  std::string name_;
  std::vector<int16_t> samples_;
  int frequency_;
  mutable unsigned buffer_ = 0;       // the device's copy
  mutable uint64_t generation_ = 0;   // of the audio context that holds it
};

}  // namespace engine
