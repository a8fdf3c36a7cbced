#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// The game's sound service: the menu music and one-shot effects by name, each clip loaded once from
// the built-in resources under ResDir. It honours the sound setting, and its two sources answer to
// the settings' mute switch.
class SoundManager final : public engine::Component {
 public:
  static constexpr std::string_view STR_MUTE = "Mute";

  static SoundManager* Instance() { return instance.get(); }

  bool mute = false;
  engine::Handle<engine::AudioSource> btnAudioSource;
  engine::Handle<engine::AudioSource> musicAudioCSource;
  // Resource folder of the clips, with its trailing "/".
  std::string ResDir;

  // Loads the clip as the music and plays it unless muted; a name that is no clip keeps the old one.
  void PlayBGM(std::string_view name);
  // Applies the mute setting to the music: stops it when muted, else plays it.
  void PlayBGM();
  void StopBGM();
  // A new effect cuts the one playing.
  void PlayAudio(std::string_view name);
  // Played once at a world position; effects played this way overlap.
  void PlayAudio(std::string_view name, engine::Vector3 position);
  bool isBGMPlaying() const;
  float BGMVolume() const;
  void BGMVolume(float volume);
  bool Mute() const { return mute; }
  void Mute(bool value);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The clip under ResDir, or null with the error logged.
  std::shared_ptr<engine::AudioClip> Clip(std::string_view name);

  std::string clipPath;  // the last clip's path, kept for its buffer

  static inline engine::Handle<SoundManager> instance;
};
