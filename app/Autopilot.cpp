#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "content/Layers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/ControlDirectory.h"
#include "game/progress/Map.h"
#include "game/run/GameMgr.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/run/SteeringWheel.h"
#include "game/screens/GameView.h"
#include "game/screens/OverView.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/PoliceCar.h"
#include "game/traffic/RoadSetting.h"

using engine::Mathf::Clamp;

namespace {

constexpr int kObstacles = (1 << content::kTrafficLayer) | (1 << content::kPoliceLayer);
// The probes start this far behind the car, so a car alongside is seen too; no car is longer.
constexpr float kLookBehind = 15.0f;
constexpr float kLookAhead = 240.0f;
constexpr float kProbeHeight = 0.7f;
// Each strip of road is probed at its centre and this far to either side.
constexpr float kStripHalfWidth = 1.1f;
constexpr int kThingsPerProbe = 3;
// Seconds before reaching a car; more than this counts as open road.
constexpr float kHorizon = 8.0f;
// A lane can be entered when nothing is alongside or this close ahead of the car's front.
constexpr float kSideClearance = 4.0f;
constexpr float kSideSeconds = 0.5f;
// Closer than this counts as touching.
constexpr float kTouching = 0.5f;
constexpr float kLaneChangeCost = 0.25f;
// A new lane must promise this many more seconds than the current one.
constexpr float kLaneChangeGain = 0.3f;
constexpr float kKeepLaneMargin = 0.75f;
// Slowing down: a touch is harmless this far below the fatal closing speed; the car keeps a margin
// and reacts this late.
constexpr float kHarmlessMargin = LineCarControl::kFatalClosingSpeed - 3.0f;
constexpr float kBrakeMargin = 4.0f;
constexpr float kReactionSeconds = 0.1f;
// Behind a car closer than this the driver stops accelerating toward it.
constexpr float kFollowGap = 20.0f;
// In two-way traffic any touch with an oncoming car ends the run, and one can appear at the spawn
// line at any moment: the oncoming lanes are for getting out of only.
constexpr float kOncomingPenalty = 100.0f;
constexpr float kNitroOnSeconds = 6.0f;
constexpr float kNitroOffSeconds = 4.0f;
constexpr float kNitroReserve = 1.5f;
// Lateral speed per metre off the target line, and its limit, m/s.
constexpr float kSteerGain = 3.0f;
constexpr float kMaxSideSpeed = 8.0f;
constexpr float kWheelRadius = 100.0f;

float ForwardSpeedOf(const engine::GameObject& obstacle) {
  if (const CarAI* car = obstacle.GetComponent<CarAI>()) return car->speed * car->transform()->forward().z;
  if (const PoliceCar* police = obstacle.GetComponent<PoliceCar>()) return police->speed;
  return 0.0f;
}

bool TimedOut() {
  const OverViewPresenter* screen = OverViewPresenter::Instance();
  return screen && screen->view() && screen->view()->TimeOutShown();
}

// The pedals of the control scheme in use: each scheme's group of the HUD has its own.
std::string Pedal(const InputSystem& input, const char* pedal) {
  return std::string(pedal) + (input.accelInput ? "G" : input.arrowInput ? "A" : "W");
}

}  // namespace

void Autopilot::Hold(const std::string& control, bool down) {
  bool& state = held_[control];
  if (state == down) return;
  const engine::ControlActions* actions = engine::ControlDirectory::FindVisible(control);
  if (!actions) return;
  const auto& act = down ? actions->press : actions->release;
  if (!act) return;
  act();
  state = down;
}

bool Autopilot::CloseAdInTheWay() {
  // A tap takes two frames: the finger goes down in one and is lifted in the next.
  if (closing_ > 0) {
    --closing_;
    return true;
  }
  // The network's test ad, and the studio's panel standing in for an ad.
  for (const char* close : {"btnTestAdClose", "BtnClose"}) {
    const engine::ControlActions* actions = engine::ControlDirectory::FindVisible(close);
    if (!actions || !actions->tap || (actions->blockedBy && !actions->blockedBy().empty())) continue;
    actions->tap();
    closing_ = 2;
    return true;
  }
  return false;
}

void Autopilot::NewRun() {
  held_.clear();
  targetLane_ = -1;
  modelAcceleration_ = engine::Vector3::Zero();
  modelSteer_ = 0.0f;
  wheelHeld_ = false;
  runEnded_ = false;
  runPasses_ = 0;
  ++runs_;
  runStart_ = engine::Time::ElapsedTime();
}

void Autopilot::EndOfRun() {
  runEnded_ = true;
  if (const GameMgr* run = GameMgr::Instance()) closePasses_ += run->miss;
  runPasses_ = 0;
  longestRun_ = std::max(longestRun_, engine::Time::ElapsedTime() - runStart_);
  for (const auto& [control, down] : held_) {
    if (down) Hold(control, false);
  }
}

Autopilot::Look Autopilot::LookDown(const LineCarControl& car, float x, float roadSpeed) const {
  const float halfLength = car.collider ? car.collider->bounds().extents.z : 2.0f;
  const engine::Vector3 position = car.transform()->position();
  const float front = position.z + halfLength;
  const float rear = position.z - halfLength;
  Look look;
  look.gap = kLookAhead;
  look.seconds = kHorizon;
  for (float dx : {-kStripHalfWidth, 0.0f, kStripHalfWidth}) {
    // Walk past whatever lies wholly behind the car, and past what pulls away faster than the car
    // drives (the police), to the first few things it could reach.
    float from = position.z - kLookBehind;
    int things = 0;
    engine::RaycastHit hit;
    while (things < kThingsPerProbe &&
           engine::Physics::Raycast({x + dx, kProbeHeight, from}, engine::Vector3::Forward(), hit,
                                    position.z + kLookAhead - from, kObstacles)) {
      const engine::Bounds bounds = hit.collider->bounds();
      from = bounds.max().z + 0.01f;
      if (bounds.max().z < rear) continue;
      ++things;
      const float gap = bounds.min().z - front;
      const float speed = ForwardSpeedOf(*hit.collider->gameObject());
      const float closing = roadSpeed - speed;
      float seconds = kHorizon;
      if (gap <= kTouching) {
        seconds = 0.0f;
      } else if (closing > 0.0f) {
        seconds = std::min(kHorizon, gap / closing);
      }
      look.gap = std::min(look.gap, gap);
      if (!look.seen || seconds < look.seconds) {
        look.seen = true;
        look.seconds = seconds;
        look.threatGap = gap;
        look.speed = speed;
      }
    }
  }
  return look;
}

int Autopilot::ChooseLane(const std::array<Look, 4>& lanes, int current, bool twoWay) const {
  auto open = [&](int lane) {
    const Look& look = lanes[static_cast<size_t>(lane)];
    return look.gap >= kSideClearance && look.seconds >= kSideSeconds;
  };
  auto reachable = [&](int lane) {
    const int step = lane > current ? 1 : -1;
    for (int j = current + step; j != lane + step; j += step) {
      if (!open(j)) return false;
    }
    return true;
  };
  auto score = [&](int lane) {
    const float oncoming = twoWay && lane < 2 ? kOncomingPenalty : 0.0f;
    return lanes[static_cast<size_t>(lane)].seconds - kLaneChangeCost * static_cast<float>(std::abs(lane - current)) -
           oncoming;
  };
  int best = current;
  for (int lane = 0; lane < 4; ++lane) {
    if (lane != current && reachable(lane) && score(lane) > score(best) + kLaneChangeGain) best = lane;
  }
  // Keep an earlier choice while it is nearly as good and still open.
  if (targetLane_ >= 0 && targetLane_ != best && (targetLane_ == current || reachable(targetLane_)) &&
      score(targetLane_) >= score(best) - kKeepLaneMargin) {
    return targetLane_;
  }
  return best;
}

void Autopilot::Steer(LineCarControl& car, float targetX, float dt) {
  InputSystem* input = input_.get();
  if (!input || dt <= 0.0f) return;
  const float sideSpeed = Clamp(kSteerGain * (targetX - car.transform()->position().x), -kMaxSideSpeed, kMaxSideSpeed);
  const float gain = static_cast<float>(car.Xspeed) / 360.0f * 6.28f;
  // Before its first step the car stands still; it will roll at no less than its minimum speed.
  const float speed = std::max(car.speed, LineCarControl::kMinSpeed);
  const float steer = Clamp(std::sin(Clamp(sideSpeed / speed, -1.0f, 1.0f)) / gain, -1.0f, 1.0f);

  if (input->accelInput) {
    // Tilt so that the input layer's smoothed tilt lands on the wanted steer in one frame, as far as
    // a phone can tilt.
    const float smoothing = dt / input->accelSmooth;
    const float wanted = steer / input->accelSensibility;
    const float x = Clamp(modelAcceleration_.x + (wanted - modelAcceleration_.x) / smoothing, -1.0f, 1.0f);
    const engine::Vector3 tilt{x, 0.0f, -std::sqrt(1.0f - x * x)};
    modelAcceleration_ = engine::Vector3::Lerp(modelAcceleration_, tilt, smoothing);
    engine::Input::SetAcceleration(tilt);
  } else if (input->arrowInput) {
    const bool left = steer < modelSteer_ - 0.02f;
    const bool right = steer > modelSteer_ + 0.02f;
    Hold("btnSteerLeft", left);
    Hold("btnSteerRight", right);
    if (left) modelSteer_ = Clamp(modelSteer_ - 5.0f * dt, -1.0f, 0.0f);
    if (right) modelSteer_ = Clamp(modelSteer_ + 5.0f * dt, 0.0f, 1.0f);
    if (!left && !right) modelSteer_ = engine::Mathf::Lerp(modelSteer_, 0.0f, dt * 5.0f);
  } else if (input->sWheelControl && input->steeringWheel) {
    // A finger on the wheel's rim, turned from the top by the wanted angle.
    SteeringWheel& wheel = *input->steeringWheel;
    const engine::Vector2 centre = wheel.centerPoint;
    if (!wheelHeld_) {
      wheel.PressEvent(centre + engine::Vector2{0.0f, kWheelRadius});
      wheelHeld_ = true;
    }
    const float degrees = Clamp(steer * wheel.maximumSteeringAngle / wheel.f, -179.0f, 179.0f);
    const float radians = degrees * engine::Mathf::Deg2Rad;
    wheel.DragEvent(centre + engine::Vector2{std::sin(radians), std::cos(radians)} * kWheelRadius);
  }
}

void Autopilot::Pedals(const LineCarControl& car, const Look& own, const Look& target, float roadFactor) {
  const GameMgr* run = GameMgr::Instance();
  bool brake = false;
  bool throttle = true;
  if (own.seen) {
    // A touch is harmless below the other car's speed plus the fatal margin; slow down to that in
    // time, and do not close in further on a car that stays ahead.
    const float harmless = std::max(own.speed + kHarmlessMargin, LineCarControl::kMinSpeed);
    float slowing = 0.0f;
    if (car.speed > harmless && car.Brake > 0.0f) {
      const float seconds = (car.speed - harmless) / car.Brake;
      slowing = (roadFactor * (car.speed + harmless) * 0.5f - own.speed) * seconds;
    }
    const float margin = kBrakeMargin + roadFactor * car.speed * kReactionSeconds;
    brake = car.speed > harmless && own.threatGap < slowing + margin;
    throttle = !brake && (own.threatGap > kFollowGap || roadFactor * car.speed < own.speed);
  }
  Hold(Pedal(*input_, "btnThrottle"), throttle);
  Hold(Pedal(*input_, "btnBrake"), brake);

  const bool nitro = held_["btnFull"];
  const bool open = own.seconds >= kNitroOnSeconds && target.seconds >= kNitroOnSeconds;
  if (!nitro && throttle && open && car.Fuel >= kNitroReserve && run->currentSpeed >= GameMgr::kHighSpeed) {
    Hold("btnFull", true);
  } else if (nitro && (!throttle || own.seconds < kNitroOffSeconds || !car.useFull)) {
    Hold("btnFull", false);
  }
}

void Autopilot::Drive(double frameSeconds) {
  GameMgr* run = GameMgr::Instance();
  InputSystem* input = InputSystem::inputSystem.get();
  if (!run || !input) return;
  if (input != input_.get()) {
    input_ = input;
    NewRun();
  }
  LineCarControl* car = run->lineCarControl.get();
  if (!car || !input->lineCarControl) return;
  if (CloseAdInTheWay()) return;

  if (!runEnded_ && (run->over || TimedOut())) {
    ++(run->over ? crashes_ : timeOuts_);
    EndOfRun();
  }
  if (runEnded_) {
    // The game-over screen stops the game once it offers to continue; the driver restarts instead.
    if (engine::Time::TimeScale() == 0.0f) run->StartGame();
    return;
  }
  // Behind the pause screen the HUD let go of every control; they are pressed afresh after it.
  const GameViewPresenter* hud = GameViewPresenter::Instance();
  if (!hud || !hud->view() || !hud->view()->PanelShown()) {
    held_.clear();
    return;
  }
  runPasses_ = run->miss;

  const RoadSetting* road = RoadSetting::Instance();
  if (!road) return;
  // The in-car view (camera 0) drives further per step than the speed says.
  const float roadFactor = run->currentCameraParentIndex == 0 ? 1.5708f : 1.0f;
  const float roadSpeed = car->speed * roadFactor;
  // Lanes are judged by how long the car could drive them at full speed.
  const float cruiseSpeed = std::max(car->speed, car->MaxSpeed * LineCarControl::kKmhToMs) * roadFactor;
  const bool twoWay = MapManager::Instance() && MapManager::Instance()->currentMap &&
                      MapManager::Instance()->currentMap->type == Map::Type::Two;
  const float x = car->transform()->position().x;
  std::array<Look, 4> lanes;
  int current = 0;
  for (int lane = 0; lane < 4; ++lane) {
    const float laneX = road->roadWay[static_cast<size_t>(lane)];
    Look& look = lanes[static_cast<size_t>(lane)];
    look = LookDown(*car, laneX, cruiseSpeed);
    if (std::fabs(laneX - x) < std::fabs(road->roadWay[static_cast<size_t>(current)] - x)) current = lane;
  }
  targetLane_ = ChooseLane(lanes, current, twoWay);
  const Look own = LookDown(*car, x, roadSpeed);
  // The frame's step as the input layer will see it.
  const double frame = std::min(frameSeconds, static_cast<double>(engine::Engine::Current().time().maximumDeltaTime));
  Steer(*car, road->roadWay[static_cast<size_t>(targetLane_)], static_cast<float>(frame) * engine::Time::TimeScale());
  Pedals(*car, own, lanes[static_cast<size_t>(targetLane_)], roadFactor);
}

nlohmann::json Autopilot::Summary() const {
  return {{"runs", runs_},
          {"crashes", crashes_},
          {"timeOuts", timeOuts_},
          {"closePasses", closePasses_ + runPasses_},
          {"longestRun", std::max(longestRun_, runEnded_ ? 0.0 : engine::Time::ElapsedTime() - runStart_)}};
}
