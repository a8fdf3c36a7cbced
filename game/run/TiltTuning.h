#pragma once

#include "engine/core/Vector3.h"

// How the player's tilt, and on a desktop the gamepad's left stick, steer: the lean they hold the
// phone at taken as straight ahead (players hold phones at different angles), a sensitivity and a
// dead zone around the centre. Kept in the preference store under keys of its own; the defaults
// leave the steering exactly as it is without them.
struct TiltTuning {
  static constexpr const char* STR_TILTNEUTRAL = "TILT_NEUTRAL";
  static constexpr const char* STR_STICKNEUTRAL = "TILT_STICKNEUTRAL";
  static constexpr const char* STR_TILTSENSITIVITY = "TILT_SENSITIVITY";
  static constexpr const char* STR_TILTDEADZONE = "TILT_DEADZONE";
  static constexpr float kMinSensitivity = 0.5f;
  static constexpr float kMaxSensitivity = 3.0f;
  static constexpr float kMaxDeadZone = 0.5f;
  // A lean beyond this is no way to hold a phone to drive; a calibration never takes more.
  static constexpr float kMaxNeutralDegrees = 60.0f;

  // Sideways lean taken as level, degrees about the screen's up axis (right edge down positive).
  float neutralDegrees = 0.0f;
  // Where the stick rests, -1 to 1.
  float stickNeutral = 0.0f;
  // Multiplies the steering.
  float sensitivity = 1.0f;
  // The part of full steering around the centre that steers not at all, 0 to kMaxDeadZone.
  float deadZone = 0.0f;

  // The stored tuning; a value out of its range, or no number, is brought into it.
  static TiltTuning Load();
  // Into the store's memory, each value in its range; Store writes the store to disk as well.
  void Put() const;
  void Store() const;
  // Each value brought into its range (a value that is no number takes its default).
  TiltTuning Clamped() const;

  // The sideways lean of a device acceleration, degrees.
  static float LeanDegrees(engine::Vector3 acceleration);
  // The acceleration as if the phone were held at the neutral lean turned level.
  engine::Vector3 Level(engine::Vector3 acceleration) const;
  // A steering value through the sensitivity and the dead zone (beyond it the steering grows from
  // zero, so full lock is still reached); not clamped.
  float Steer(float value) const;
  // The stick's sideways position, steered as tilt is.
  float Stick(float stickX) const;

  bool operator==(const TiltTuning&) const = default;
};
