/*
 * Carries the steering preferences as a plain value and applies them to input. Load and Put pass
 * the values through Clamped, so both directions keep them in range. Level takes the neutral lean
 * out of an acceleration, while Stick subtracts the stick's rest position and shares Steer for the
 * scaling and dead zone.
 */
#include "game/run/TiltTuning.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

float InRange(float value, float min, float max, float fallback) {
  // Infinity takes the fallback as well. The test is needed because clamp alone would hand NaN
  // back unchanged.
  return std::isfinite(value) ? std::clamp(value, min, max) : fallback;
}

}  // namespace

TiltTuning TiltTuning::Load() {
  using engine::PlayerPrefs;
  const TiltTuning defaults;
  TiltTuning t;
  t.neutralDegrees = PlayerPrefs::GetFloat(STR_TILTNEUTRAL, defaults.neutralDegrees);
  t.stickNeutral = PlayerPrefs::GetFloat(STR_STICKNEUTRAL, defaults.stickNeutral);
  t.sensitivity = PlayerPrefs::GetFloat(STR_TILTSENSITIVITY, defaults.sensitivity);
  t.deadZone = PlayerPrefs::GetFloat(STR_TILTDEADZONE, defaults.deadZone);
  return t.Clamped();
}

void TiltTuning::Put() const {
  using engine::PlayerPrefs;
  const TiltTuning t = Clamped();
  PlayerPrefs::SetFloat(STR_TILTNEUTRAL, t.neutralDegrees);
  PlayerPrefs::SetFloat(STR_STICKNEUTRAL, t.stickNeutral);
  PlayerPrefs::SetFloat(STR_TILTSENSITIVITY, t.sensitivity);
  PlayerPrefs::SetFloat(STR_TILTDEADZONE, t.deadZone);
}

void TiltTuning::Store() const {
  Put();
  engine::PlayerPrefs::Save();
}

TiltTuning TiltTuning::Clamped() const {
  const TiltTuning d;
  TiltTuning t;
  t.neutralDegrees = InRange(neutralDegrees, -kMaxNeutralDegrees, kMaxNeutralDegrees, d.neutralDegrees);
  t.stickNeutral = InRange(stickNeutral, -1.0f, 1.0f, d.stickNeutral);
  t.sensitivity = InRange(sensitivity, kMinSensitivity, kMaxSensitivity, d.sensitivity);
  t.deadZone = InRange(deadZone, 0.0f, kMaxDeadZone, d.deadZone);
  return t;
}

float TiltTuning::LeanDegrees(engine::Vector3 a) {
  return std::atan2(a.x, -a.z) * engine::Mathf::Rad2Deg;
}

engine::Vector3 TiltTuning::Level(engine::Vector3 a) const {
  // Skipping the rotation at zero returns the input exactly, with no rounding.
  if (neutralDegrees == 0.0f) return a;
  // Turned about the screen's up axis by the neutral lean, in the plane of x and into the screen.
  const float angle = neutralDegrees * engine::Mathf::Deg2Rad;
  const float c = std::cos(angle);
  const float s = std::sin(angle);
  const float into = -a.z;
  // A rotation, so the length is kept. With a neutral of 45 degrees, x 0.5 and z -0.5 become x 0
  // and z about -0.707, which LeanDegrees reads as 0.
  return {a.x * c - into * s, a.y, -(a.x * s + into * c)};
}

float TiltTuning::Steer(float value) const {
  const float v = value * sensitivity;
  if (deadZone <= 0.0f) return v;
  const float magnitude = std::fabs(v);
  if (magnitude <= deadZone) return 0.0f;
  // With a dead zone of 0.2, 0.6 gives (0.6 - 0.2) / 0.8 = 0.5 and 1 still gives 1. Clamped keeps
  // the dead zone at 0.5 or less, so the divisor cannot reach zero.
  return std::copysign((magnitude - deadZone) / (1.0f - deadZone), v);
}

float TiltTuning::Stick(float stickX) const {
  return engine::Mathf::Clamp(Steer(stickX - stickNeutral), -1.0f, 1.0f);
}
