/*
 * Start puts two audio sources on the object, a looping one for music and one for effects, and the
 * play methods feed them clips that Clip finds by name through ResManager. Each play method checks
 * the mute flag, which Start copies from the settings and Mute changes. Before Start the sources
 * are empty handles, which is why the methods test them.
 */
#include "game/run/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/progress/Set.h"
#include "game/run/MusicName.h"
#include "game/run/ResManager.h"

void SoundManager::Start() {
  instance = this;
  engine::AudioSource* music = gameObject()->AddComponent<engine::AudioSource>();
  music->SetLoop(true);
  music->SetPlayOnAwake(false);
  engine::AudioSource* effects = gameObject()->AddComponent<engine::AudioSource>();
  effects->SetPlayOnAwake(false);
  effects->SetVolume(1.0f);
  musicAudioCSource = music;
  btnAudioSource = effects;
  SetManager* settings = SetManager::Instance();
  if (settings) {
    settings->audioList.push_back(music);
    settings->audioList.push_back(effects);
  }
  mute = settings && settings->SoundMute();
  if (mute) music->Stop();
  PlayBGM(MusicName::BGMName);
}

void SoundManager::OnDestroy() {
  // Leaves the pointer alone if another instance has taken it over.
  if (instance == this) instance.Reset();
}

std::shared_ptr<engine::AudioClip> SoundManager::Clip(std::string_view name) {
  const ResManager* resources = ResManager::Instance();
  // One buffer for every path: playing a sound costs no allocation.
  clipPath.assign(ResDir).append(name);
  auto clip = resources ? resources->LoadResource<engine::AudioClip>(clipPath) : nullptr;
  if (!clip) engine::Log::Error("路径存在错误");
  return clip;
}

void SoundManager::PlayBGM(std::string_view name) {
  // The clip is set even when muted, so PlayBGM() has something to start once the sound is back
  // on.
  if (auto clip = Clip(name); clip && musicAudioCSource) musicAudioCSource->SetClip(std::move(clip));
  if (!mute && musicAudioCSource) musicAudioCSource->Play();
}

void SoundManager::PlayBGM() {
  if (!musicAudioCSource || !musicAudioCSource->clip()) return;
  if (mute) {
    musicAudioCSource->Stop();
  } else {
    musicAudioCSource->Play();
  }
}

void SoundManager::StopBGM() {
  if (!musicAudioCSource) return;
  // With the clip gone, PlayBGM() returns early, so the music stays off until a clip is set by
  // name again.
  musicAudioCSource->SetClip(nullptr);
  musicAudioCSource->Stop();
}

void SoundManager::PlayAudio(std::string_view name) {
  // Returning before the lookup means a muted call loads nothing and logs no missing clip.
  if (mute) return;
  auto clip = Clip(name);
  if (!clip || !btnAudioSource) return;
  btnAudioSource->SetClip(std::move(clip));
  btnAudioSource->Play();
}

void SoundManager::PlayAudio(std::string_view name, engine::Vector3 position) {
  if (mute) return;
  if (auto clip = Clip(name)) engine::AudioSource::PlayClipAtPoint(std::move(clip), position);
}

bool SoundManager::isBGMPlaying() const { return musicAudioCSource && musicAudioCSource->isPlaying(); }

float SoundManager::BGMVolume() const { return musicAudioCSource ? musicAudioCSource->volume() : 0.0f; }

void SoundManager::BGMVolume(float volume) {
  if (musicAudioCSource) musicAudioCSource->SetVolume(volume);
}

void SoundManager::Mute(bool value) {
  mute = value;
  // Unmuting changes only the flag here; starting the music again takes a call to PlayBGM.
  if (value && musicAudioCSource) musicAudioCSource->Stop();
}
