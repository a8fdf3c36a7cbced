#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/physics/PhysicsListener.h"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine
class LineCarAudio;
class TriggerStarFont;

// The player's vehicle (car or motorbike). It is not pushed by forces: each physics step the input
// layer calls Move, which updates a scalar speed and translates the car along its own axes; its
// physics body only reports collisions. It also animates the cosmetic parts, shifts five virtual
// gears for the engine sound, burns nitro and tells a fatal crash from a harmless touch.
//
// Speeds are m/s inside; MaxSpeed and everything shown are km/h.
class LineCarControl final : public engine::Component, public engine::PhysicsListener {
 public:
  static constexpr int NoOfGears = 5;
  // The car never drives slower than this outside a crash (28 km/h).
  static constexpr float kMinSpeed = 7.77778f;
  static constexpr float kKmhToMs = 0.27778f;
  // Extra speed per second while nitro burns, m/s².
  static constexpr float kNitroAcceleration = 10.0f;
  static constexpr float kRollDeceleration = 2.0f;
  // A hit is fatal when the player is faster than the traffic car by more than this, m/s.
  static constexpr float kFatalClosingSpeed = 10.0f;
  // Metres of wall scraped per scrape sound.
  static constexpr float kScrapeInterval = 10.0f;

  // Template values and anchors.
  bool isMoto = false;
  engine::Handle<engine::Transform> cameraTransform;
  engine::Handle<engine::Transform> cameraFollow1;
  engine::Handle<engine::Transform> cameraFollow2;
  engine::Handle<engine::Transform> cameraFollow3;
  engine::Handle<engine::Transform> cameraContnier;
  engine::Handle<engine::Transform> shadow;
  engine::Handle<engine::GameObject> light;
  engine::Handle<engine::GameObject> backCamera;
  engine::Handle<TriggerStarFont> tsf;
  engine::Handle<LineCarAudio> lineCarAudio;
  engine::Handle<engine::Rigidbody> rigi;
  engine::Handle<engine::Collider> collider;
  engine::Handle<engine::Transform> Body;
  engine::Handle<engine::GameObject> hand;
  engine::Handle<engine::GameObject> rearLight;
  std::vector<engine::Handle<engine::Transform>> wheelMesh;
  engine::Handle<engine::Transform> steeringWheel;
  float steery = 0.0f;
  engine::Handle<engine::Transform> speedPointer;
  engine::Handle<engine::Transform> gearPointer;
  engine::Handle<engine::AudioSource> fullAudioSource;
  engine::Handle<engine::GameObject> flame;
  float maxSteerAngle = 45.0f;

  // Driving state.
  float speed = 0.0f;
  float Brake = 0.0f;
  float Acc = 0.0f;
  float Fuel = 0.0f;
  float MaxSpeed = 0.0f;
  int m_GearNum = 0;
  float m_GearFactor = 0.0f;
  float Revs = 0.0f;
  float overZ = 0.0f;
  bool useFull = false;
  float bodyRotationX = 0.0f;
  float bodyRotationY = 0.0f;
  float bodyRotationZ = 0.0f;
  float bodyRotationSpeed = 5.0f;
  float pitch = 0.0f;
  float camerZ = 0.0f;
  float f = 0.0f;
  engine::Quaternion target;
  engine::Quaternion wheelTarget;
  bool wheelControl = false;
  int Xspeed = 25;
  int full = 0;
  float motoX = 0.0f;
  float motoY = 0.0f;
  float motoZ = 0.0f;
  float speedPointerAngleZ = 0.0f;
  float gearPoniterAngleZ = 0.0f;
  float gear1AngleZ = 96.5f;
  float gear2AngleZ = 62.5f;
  float gear3AngleZ = 28.5f;
  float gear4AngleZ = -4.5f;
  float gear5AngleZ = -38.5f;
  float timer = 0.0f;

  // km/h.
  float CurrentSpeed() const { return speed * 3.6f; }
  // Takes seconds of burn from the nitro reserve, which never drops below empty.
  void BurnFuel(float seconds) { Fuel = std::max(0.0f, Fuel - seconds); }

  // One physics step of driving: steer -1 (left) to 1 (right), accel 0 or 1, brake 0 or 1.
  void Move(float steer, float accel, int brake);

  static float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }
  // Unclamped.
  static float ULerp(float from, float to, float value) { return (1.0f - value) * from + to * value; }

  void CalculateGearFactor();
  void CalculateRevs();
  void GearChanging();
  void SetPointerAngle();

  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnCollisionStay(const engine::Collision& collision) override;

 protected:
  void Awake() override;
  void Start() override;

 private:
  void TurnSteeringWheel(float steer, float dt);
  // Eases the engine sound's throttle lift toward target.
  void EaseEnginePitch(float target, float dt);
  void PlayEffect(std::string_view clip, bool atCar) const;
  void ChangeSpeed(float accel, int brake, float dt);
  // Share of top speed, the input of the gears.
  float SpeedFraction() const;
};
