/*
 * Keeps the player's settings in memory and on disk, and passes the sound and mirror choices to
 * registered scene objects. Sound is stored and applied in one call, but mirrors need one call to
 * store and another to apply.
 */
#include "game/progress/Set.h"

#include <algorithm>

#include "engine/platform/PlayerPrefs.h"
#include "game/progress/PrefStore.h"

using engine::PlayerPrefs;

Set::Set()
    : mute(PrefStore::GetBool(STR_MUTE, false)),
      useMirrors(PrefStore::GetBool(STR_MIRRORS, false)),
      controlType(PlayerPrefs::GetInt(STR_CONTROL, 0)) {
  // Going through the setter clamps the stored value and writes it back: a stored 7 becomes 3.
  CameraPoint(PlayerPrefs::GetInt(STR_CAMERA, 0));
}

void Set::Mute(bool value) {
  mute = value;
  PrefStore::SetBool(STR_MUTE, value);
  PrefStore::Flush();
}

void Set::UseMirrors(bool value) {
  useMirrors = value;
  PrefStore::SetBool(STR_MIRRORS, value);
  PrefStore::Flush();
}

void Set::ControlType(int value) {
  controlType = value;
  PlayerPrefs::SetInt(STR_CONTROL, value);
  PrefStore::Flush();
}

void Set::CameraPoint(int value) {
  // The run starts on the stored camera, so a position outside the run's anchors is never kept.
  cameraPoint = std::clamp(value, 0, cameraPointCount - 1);
  PlayerPrefs::SetInt(STR_CAMERA, cameraPoint);
  PrefStore::Flush();
}

SetManager::SetManager() { instance = this; }

SetManager::~SetManager() {
  if (instance == this) instance = nullptr;
}

void SetManager::SoundMute(bool value) {
  set.Mute(value);
  SetMetu(value);
}

void SetManager::SetMetu(bool b) {
  for (const MuteTarget& source : audioList) source.SetMute(b);
  set.Mute(b);
}

// Changes only what is shown; the stored mirror setting stays as it was.
void SetManager::SetUseMirrors(bool b) {
  for (const auto& mirror : mirrorList) {
    if (mirror) mirror->SetActive(b);
  }
}
