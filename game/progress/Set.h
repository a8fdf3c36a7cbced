#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/progress/MuteTarget.h"

// The settings record. Each property is a getter X() and a setter X(value) that keeps the field,
// stores it and writes the store to disk at once.
class Set {
 public:
  static constexpr std::string_view STR_MUTE = "Mute";
  static constexpr std::string_view STR_MIRRORS = "STR_MIRRORS";
  static constexpr std::string_view STR_CONTROL = "STR_CONTROL";
  static constexpr std::string_view STR_CAMERA = "STR_CAMERA";

  // Camera positions 0 to cameraPointCount - 1.
  static constexpr int cameraPointCount = 4;

  // Reads the settings; the camera position is written back, kept in range.
  Set();

  bool Mute() const { return mute; }
  void Mute(bool value);
  bool UseMirrors() const { return useMirrors; }
  void UseMirrors(bool value);
  // 0 tilt, 1 on-screen buttons, 2 steering wheel.
  int ControlType() const { return controlType; }
  void ControlType(int value);
  // Kept in 0..cameraPointCount - 1.
  int CameraPoint() const { return cameraPoint; }
  void CameraPoint(int value);

 private:
  bool mute;
  bool useMirrors;
  int controlType;
  int cameraPoint = 0;
};

// The settings for the whole process, published as Instance() while it lives, and the objects the
// sound and mirror choices apply to. Entries destroyed with their scene are skipped, never removed.
class SetManager {
 public:
  SetManager();
  ~SetManager();
  SetManager(const SetManager&) = delete;
  SetManager& operator=(const SetManager&) = delete;

  // The live manager, or null before the game context created it.
  static SetManager* Instance() { return instance; }

  Set set;
  // Sound sources muted with the sound setting.
  std::vector<MuteTarget> audioList;
  // Rear-view mirror objects shown or hidden with the mirror setting.
  std::vector<engine::Handle<engine::GameObject>> mirrorList;

  bool SoundMute() const { return set.Mute(); }
  // Stores the choice and mutes or unmutes every registered source.
  void SoundMute(bool value);
  void SetMetu(bool b);

  bool UseMirrors() const { return set.UseMirrors(); }
  // Stores the choice only; SetUseMirrors applies it.
  void UseMirrors(bool value) { set.UseMirrors(value); }
  // Shows (true) or hides every registered mirror.
  void SetUseMirrors(bool b);

  int CameraType() const { return set.CameraPoint(); }
  void CameraType(int value) { set.CameraPoint(value); }
  int ControlType() const { return set.ControlType(); }
  void ControlType(int value) { set.ControlType(value); }

 private:
  static inline SetManager* instance = nullptr;
};
