/*
 * Drives the player's vehicle from one call per physics step. Move turns the steering parts, lets
 * ChangeSpeed update speed, body pitch and camera offset, and then either slides the wreck or
 * limits the speed and translates the car. Revs, gear and needles follow from the resulting speed,
 * so they come last. The collision callbacks set the run's over flag, which switches Move to the
 * wreck slide on later steps.
 */
#include "game/run/LineCarControl.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/Map.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarAudio.h"
#include "game/run/MusicName.h"
#include "game/run/ResManager.h"
#include "game/run/SoundManager.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/Tag.h"
#include "game/traffic/TriggerStarFont.h"

using engine::Mathf::Clamp;
using engine::Mathf::Lerp;

namespace {

// Degrees / 360 * kTwoPi gives radians: 16 degrees come to about 0.28.
constexpr float kTwoPi = 6.28f;
// Steering turns the forward motion of the in-car view by this many degrees at full lock.
constexpr float kForwardSteerDegrees = 16.0f;
// The wreck's body slides back at this rate while the car coasts down to kWreckSpeed.
constexpr float kWreckSlide = 20.0f;
// In m/s, like speed.
constexpr float kWreckSpeed = 2.0f;
// Each gear covers a fifth of top speed.
constexpr float kGearBand = 1.0f / LineCarControl::NoOfGears;
// Rev needle travel: from its rest angle at the bottom of a band to its end angle at the top.
constexpr float kRevNeedleFirstGearStart = 131.0f;
constexpr float kRevNeedleEnd = -70.0f;
// The steering wheel's tilt toward the driver, degrees.
constexpr float kWheelTilt = 21.0f;

bool InGarage() { return engine::SceneManager::GetActiveScene().name == "Garage"; }

// Without a map manager or a current map this is false, so crashes can still end the run.
bool FreeDrive() {
  const MapManager* maps = MapManager::Instance();
  return maps && maps->currentMap && maps->currentMap->type == Map::Type::No;
}

}  // namespace

void LineCarControl::Awake() {
  lineCarAudio = GetComponent<LineCarAudio>();
  // The needle's rest angle, kept because SetPointerAngle adds the speed's sweep to it on every
  // step.
  if (speedPointer) speedPointerAngleZ = speedPointer->localEulerAngles().z;
  engine::AudioSource* nitro = gameObject()->AddComponent<engine::AudioSource>();
  nitro->SetLoop(true);
  nitro->SetPlayOnAwake(false);
  fullAudioSource = nitro;
  rigi = GetComponent<engine::Rigidbody>();
  collider = GetComponent<engine::Collider>();
  if (!InGarage()) {
    if (engine::Transform* headlights = transform()->Find("Light")) {
      light = headlights->gameObject();
      light->SetActive(false);
    }
    if (LineCarAudio* engineSound = lineCarAudio.get()) {
      engineSound->SetEnabled(true);
      if (engineSound->source) engineSound->source->SetEnabled(true);
    }
  } else {
    if (cameraContnier) cameraContnier->gameObject()->SetActive(false);
    if (shadow) shadow->gameObject()->SetActive(false);
    if (hand) hand->SetActive(false);
  }
  // Degrees of sideways drift at full lock; Move turns them into lateral speed.
  Xspeed = isMoto ? 40 : 25;
}

void LineCarControl::Start() {
  const SoundManager* sound = SoundManager::Instance();
  const ResManager* resources = ResManager::Instance();
  if (sound && resources && fullAudioSource) {
    fullAudioSource->SetClip(resources->LoadResource<engine::AudioClip>(sound->ResDir + std::string(MusicName::dq)));
  }
  if (Body) Body->SetLocalPosition(engine::Vector3::Zero());
}

// Writes the p that LineCarAudio adds to its pitch. A 0.02 s step covers 20% of the gap to target.
void LineCarControl::EaseEnginePitch(float target, float dt) {
  if (LineCarAudio* engineSound = lineCarAudio.get()) engineSound->p = Lerp(engineSound->p, target, dt * 10.0f);
}

void LineCarControl::PlayEffect(std::string_view clip, bool atCar) const {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (atCar) {
    sound->PlayAudio(clip, transform()->position());
  } else {
    sound->PlayAudio(clip);
  }
}

void LineCarControl::Move(float steer, float accel, int brake) {
  const float dt = engine::Time::DeltaTime();
  steer = Clamp(steer, -1.0f, 1.0f);
  accel = Clamp(accel, 0.0f, 1.0f);

  TurnSteeringWheel(steer, dt);
  ChangeSpeed(accel, brake, dt);
  // Is 1 as soon as throttle, brake or nitro is on, and 0 when the car just rolls, which lets the
  // body's pitch return to level.
  f = Clamp(accel + static_cast<float>(brake) + static_cast<float>(full), 0.0f, 1.0f);

  const GameMgr* run = GameMgr::Instance();
  if (run && run->over) {
    // The crash slide: the wreck coasts on while its body slides back.
    overZ += kWreckSlide * dt;
    // overZ keeps growing, by 0.4 m in a 0.02 s step, so the body falls steadily behind the car's
    // root.
    if (Body) Body->SetLocalPosition({0.0f, 0.0f, -overZ});
    speed = Lerp(speed, kWreckSpeed, dt * 5.0f);
    transform()->Translate(0.0f, 0.0f, speed * dt);
  } else {
    if (speed * 3.6f >= MaxSpeed) {
      // The maximum with kMinSpeed matters when MaxSpeed is below 28 km/h or still zero: the car
      // then keeps its minimum speed.
      speed = std::max(MaxSpeed * kKmhToMs, kMinSpeed);
    } else if (speed < kMinSpeed) {
      speed = kMinSpeed;
    }

    const int camera = run ? run->currentCameraParentIndex : 0;
    if (camera == 0) {
      // Camera 0 scales the forward step by an arccosine, about 1.57 with the wheel straight, so
      // the road passes faster than speed alone gives.
      transform()->Translate(0.0f, 0.0f, speed * dt * std::acos(steer * kForwardSteerDegrees / 360.0f * kTwoPi));
    } else {
      transform()->Translate(0.0f, 0.0f, speed * dt);
      for (const auto& wheel : wheelMesh) {
        if (wheel) wheel->Rotate(engine::Vector3::Right(), speed, engine::Space::Self);
      }
    }
    // Sideways motion grows with speed and steering. At 20 m/s and full lock, 25 degrees are 0.436
    // rad, whose arcsine 0.451 gives about 9 m/s. The clamped steer keeps the argument within the
    // arcsine's range.
    transform()->Translate(speed * dt * std::asin(steer * static_cast<float>(Xspeed) / 360.0f * kTwoPi), 0.0f, 0.0f);

    if (Body) {
      target = engine::Quaternion::Euler(bodyRotationX * f, steer * bodyRotationY, steer * bodyRotationZ);
      Body->SetRotation(engine::Quaternion::Lerp(Body->rotation(), target, dt * bodyRotationSpeed));
    }
    if (cameraFollow1) {
      cameraFollow1->SetLocalPosition(
          engine::Vector3::Lerp(cameraFollow1->localPosition(), {0.0f, 0.0f, camerZ}, dt * 10.0f));
    }
  }

  // Revs use the gear from before this step's shift; a new gear reaches them on the next step.
  CalculateRevs();
  GearChanging();
  SetPointerAngle();
}

// Multiplying by the car's rotation keeps the wheel or handlebar angle relative to the car. With
// wheelControl the wheel eases to its angle, while the other two cases set it directly.
void LineCarControl::TurnSteeringWheel(float steer, float dt) {
  const engine::Quaternion car = transform()->rotation();
  if (wheelControl) {
    wheelTarget = car * engine::Quaternion::Euler(kWheelTilt, 0.0f, -steer * maxSteerAngle);
    if (steeringWheel)
      steeringWheel->SetRotation(engine::Quaternion::Lerp(steeringWheel->rotation(), wheelTarget, dt * 5.0f));
  } else if (isMoto) {
    if (steeringWheel)
      steeringWheel->SetRotation(car * engine::Quaternion::Euler(motoX, motoY, motoZ + steer * maxSteerAngle));
    if (cameraTransform) {
      // The view leans into the turn.
      cameraTransform->SetLocalPosition(
          {Lerp(cameraTransform->localPosition().x, steer * 0.3f, dt * 2.0f), 0.0f, 0.0f});
      cameraTransform->SetLocalRotation(engine::Quaternion::Lerp(
          cameraTransform->localRotation(), engine::Quaternion::Euler(0.0f, 0.0f, -8.0f * steer), dt * 2.0f));
    }
  } else if (steeringWheel) {
    steeringWheel->SetRotation(car * engine::Quaternion::Euler(kWheelTilt, steery, -steer * maxSteerAngle));
  }
}

// Takes the first branch that fits, so nitro overrides the pedals. The pedal tests compare exactly
// with 0 and 1: a throttle in between matches no branch and leaves speed alone. bodyRotationX and
// camerZ carry their template size in their magnitude, and only the sign is switched here.
void LineCarControl::ChangeSpeed(float accel, int brake, float dt) {
  const float pitchUp = -std::fabs(bodyRotationX);
  const float pitchDown = std::fabs(bodyRotationX);
  const float cameraAhead = std::fabs(camerZ);
  const float cameraBack = -std::fabs(camerZ);
  if (useFull) {
    speed += kNitroAcceleration * dt;
    bodyRotationX = pitchUp;
    camerZ = cameraAhead;
    full = 1;
    // On top of the run manager's burn: a held button empties the reserve at twice the rate.
    BurnFuel(dt);
    if (Fuel <= 0.0f) {
      // Dropping useFull in the same step ensures this branch takes the boost off MaxSpeed only
      // once. Move's limit then pulls a faster car down to the lower top speed straight away.
      useFull = false;
      MaxSpeed -= GameMgr::kNitroBoost;
      if (fullAudioSource) fullAudioSource->Stop();
      full = 0;
      bodyRotationX = pitchDown;
      if (flame) flame->SetActive(false);
    }
  } else if (brake == 0 && accel == 1.0f) {
    speed += Acc * dt;
    bodyRotationX = pitchUp;
    camerZ = cameraAhead;
    EaseEnginePitch(pitch, dt);
  } else if (brake == 1 && accel == 0.0f) {
    speed -= Brake * dt;
    bodyRotationX = pitchUp;
    camerZ = cameraBack;
    EaseEnginePitch(0.0f, dt);
  } else if (brake == 0 && accel == 0.0f) {
    speed -= kRollDeceleration * dt;
    bodyRotationX = pitchUp;
    camerZ = cameraBack;
    EaseEnginePitch(0.0f, dt);
  } else if (brake == 1 && accel == 1.0f) {
    speed -= Brake * dt;
    bodyRotationX = pitchDown;
    camerZ = cameraAhead;
    EaseEnginePitch(0.0f, dt);
  }
}

// Zero while MaxSpeed is unset, which avoids a division by zero. 20 m/s is 72 km/h, or 0.4 of a
// 180 km/h top speed.
float LineCarControl::SpeedFraction() const { return MaxSpeed > 0.0f ? std::fabs(speed * 3.6f / MaxSpeed) : 0.0f; }

// Finds how far the speed has climbed through the current gear's band and eases toward it. Gear 2
// spans shares 0.4 to 0.6, so a share of 0.5 aims at 0.5.
void LineCarControl::CalculateGearFactor() {
  const float band = engine::Mathf::InverseLerp(static_cast<float>(m_GearNum) * kGearBand,
                                                static_cast<float>(m_GearNum + 1) * kGearBand, SpeedFraction());
  m_GearFactor = Lerp(m_GearFactor, band, engine::Time::DeltaTime() * 5.0f);
}

// Higher gears start from higher revs: gear 2 begins at 1 - 0.6 * 0.6 = 0.64, and half-way through
// its band Revs is 0.82.
void LineCarControl::CalculateRevs() {
  CalculateGearFactor();
  const float gear = static_cast<float>(m_GearNum) / static_cast<float>(NoOfGears);
  Revs = ULerp(CurveFactor(gear), 1.0f, m_GearFactor);
}

// Shifts by at most one gear per step, since a share can't be below the band and above it at once.
// A share exactly on a boundary keeps the gear; 0.65 in gear 2 moves to 3.
void LineCarControl::GearChanging() {
  const int n = m_GearNum;
  const float r = SpeedFraction();
  if (n >= 1 && r < static_cast<float>(n) * kGearBand) m_GearNum = n - 1;
  if (r > static_cast<float>(n + 1) * kGearBand && m_GearNum < NoOfGears - 1) m_GearNum += 1;
}

void LineCarControl::SetPointerAngle() {
  if (speedPointer && MaxSpeed > 0.0f) {
    const engine::Vector3 angles = speedPointer->localEulerAngles();
    // Top speed lies 180 degrees from the rest angle, half of it 90.
    speedPointer->SetLocalEulerAngles({angles.x, angles.y, speedPointerAngleZ + speed * 3.6f / MaxSpeed * 180.0f});
  }
  const float gearStart[] = {gear1AngleZ, gear2AngleZ, gear3AngleZ, gear4AngleZ, gear5AngleZ};
  gearPoniterAngleZ = m_GearNum == 0
                          ? Lerp(kRevNeedleFirstGearStart, kRevNeedleEnd, 1.0f - m_GearFactor)
                          : Lerp(gearStart[Clamp(m_GearNum - 1, 0, NoOfGears - 1)], kRevNeedleEnd, m_GearFactor);
  if (gearPointer) gearPointer->SetLocalEulerAngles({0.0f, 0.0f, gearPoniterAngleZ});
}

// Walls only make a sound, and objects that are neither wall nor traffic are ignored. A traffic
// hit always sounds, but it ends the run only if it is a fast rear-end or a head-on hit and passes
// the checks further down.
void LineCarControl::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject;
  if (other->CompareTag(Tag::Wall)) {
    PlayEffect(MusicName::ZQ, true);
    return;
  }
  if (!other->CompareTag(Tag::AI)) return;
  PlayEffect(engine::Random::IntInclusive(0, 1) == 1 ? MusicName::medium_horn_0 : MusicName::medium_horn_1, false);
  PlayEffect(MusicName::ZQ, true);
  const CarAI* traffic = other->GetComponent<CarAI>();
  // Only the speed difference counts: 25 m/s into a car doing 12 is 13, above the limit of 10.
  // Without a CarAI only the heading test can make the hit fatal.
  const bool rearEnd = traffic && speed - traffic->speed > kFatalClosingSpeed;
  // Headings more than 90 degrees apart mean oncoming traffic, which is fatal at any closing
  // speed.
  const bool crossing = engine::Vector3::Angle(transform()->forward(), other->transform()->forward()) > 90.0f;
  if (!rearEnd && !crossing) return;
  GameMgr* run = GameMgr::Instance();
  // A run ends once: a wreck still sliding ends nothing more.
  if (!run || run->over || !tsf || !tsf->Check(other) || FreeDrive()) return;
  PlayEffect(MusicName::Collsion, false);
  if (lineCarAudio && lineCarAudio->source) lineCarAudio->source->Stop();
  // From here Move takes the wreck branch, and the check above turns away further hits.
  run->over = true;
  run->CarCollisionOver(other);
  if (!isMoto) {
    // The wreck slides through the traffic.
    if (rigi) rigi->SetKinematic(true);
    if (collider) collider->SetTrigger(true);
  }
}

void LineCarControl::OnCollisionStay(const engine::Collision& collision) {
  if (!collision.gameObject->CompareTag(Tag::Wall) || speed <= 0.0f) return;
  timer += engine::Time::DeltaTime();
  // Turns scraped distance into time: at 20 m/s a sound is due every 0.5 s. The speed test above
  // also keeps this division from meeting zero.
  const float interval = kScrapeInterval / speed;
  if (timer > interval) {
    PlayEffect(MusicName::ZQ, true);
    // Subtracting the interval, not clearing the timer, carries the leftover time into the next
    // sound.
    timer -= interval;
  }
}
