/*
 * Holds a sound's samples and gives back the device's copy of them when the clip dies.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {

// A rate of at least 1 keeps length() from dividing by zero.
AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int frequency)
    : name_(std::move(name)), samples_(std::move(samples)), frequency_(std::max(1, frequency)) {}

AudioClip::~AudioClip() {
  AudioSystem* system = AudioSystem::Active();
  // A buffer id means something only in the audio context that made it; in a later one the same
  // number could belong to another clip.
  if (buffer_ && system && system->generation_ == generation_) system->ReleaseBuffer(buffer_);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::string error;
  auto sound = WavFile::Read(path, error);
  if (!sound) {
    Log::Error("Audio: " + error);
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), std::move(sound->samples),
                                     sound->frequency);
}

}  // namespace engine
