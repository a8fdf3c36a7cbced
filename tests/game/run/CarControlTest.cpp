/*
 * Drives a LineCarControl with nothing around it and checks speed, gears, nitro and steering
 * against numbers worked out by hand. Pedals stands in for the input: on every physics step it
 * passes its three fields to Move, so a test sets them, calls Steps and reads the car. Speeds are
 * in metres per second, while MaxSpeed and CurrentSpeed are in km/h. Several tests use a
 * half-pressed throttle, which matches no pedal row, to keep the speed where they put it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/run/LineCarControl.h"

namespace {

// Drives a bare car every physics step, as the input layer does.
class Pedals final : public engine::Component {
 public:
  explicit Pedals(LineCarControl* car) : car_(car) {}
  // Called in each physics step, not each frame, so the number of Move calls equals the number of
  // steps asked for.
  void FixedUpdate() override { car_->Move(steer, accel, brake); }

  float steer = 0.0f;
  float accel = 0.0f;
  int brake = 0;

 private:
  LineCarControl* car_;
};

class CarControlTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("Car");
    car = go->AddComponent<LineCarControl>();
    car->MaxSpeed = 150.0f;
    car->Acc = 2.5f;
    car->Brake = 15.0f;
    car->Fuel = 5.0f;
    pedals = go->AddComponent<Pedals>(car);
    // One step lets the new components start before a test changes their values.
    Steps(1);
  }
  void Steps(int count) {
    // Counts physics steps rather than frames. A frame of 1/60 s is shorter than a step of 0.02 s,
    // so some frames run no step and none runs two: 50 steps take about 60 frames, and the loop
    // never overshoots.
    const int64_t target = engine.time().physicsSteps + count;
    while (engine.time().physicsSteps < target) engine.Frame(1.0 / 60.0);
  }

  engine::Engine engine;
  LineCarControl* car = nullptr;
  Pedals* pedals = nullptr;
};

TEST_F(CarControlTest, WithNoInputTheCarRollsAtTwentyEightKilometresAnHour) {
  Steps(100);
  EXPECT_FLOAT_EQ(car->speed, LineCarControl::kMinSpeed);
  EXPECT_NEAR(car->CurrentSpeed(), 28.0f, 1e-4f);
}

TEST_F(CarControlTest, EachPedalRowChangesSpeedPitchAndCameraLean) {
  constexpr float dt = 0.02f;
  const struct {
    const char* row;
    bool nitro;
    float accel;
    int brake;
    float change;  // of the speed in one step
    float pitch;   // sign of bodyRotationX afterwards (0: unchanged)
    float lean;    // sign of camerZ afterwards (0: unchanged)
  } cases[] = {
      {"nitro", true, 0.0f, 1, 10.0f * dt, -1, 1},        {"throttle", false, 1.0f, 0, 2.5f * dt, -1, 1},
      {"brake", false, 0.0f, 1, -15.0f * dt, -1, -1},     {"roll", false, 0.0f, 0, -2.0f * dt, -1, -1},
      {"both pedals", false, 1.0f, 1, -15.0f * dt, 1, 1}, {"half throttle", false, 0.5f, 0, 0.0f, 0, 0},
      {"unknown brake", false, 1.0f, 2, 0.0f, 0, 0},
  };
  // Every field is set again for each row, because the step before changed them. Nitro adds 10 ×
  // 0.02 = 0.2 even with the brake down, throttle adds 0.05 and the brake takes 0.3.
  for (const auto& c : cases) {
    car->speed = 20.0f;
    car->useFull = c.nitro;
    car->Fuel = 5.0f;
    car->bodyRotationX = 2.0f;
    car->camerZ = 0.05f;
    pedals->accel = c.accel;
    pedals->brake = c.brake;
    Steps(1);
    EXPECT_NEAR(car->speed, 20.0f + c.change, 1e-5f) << c.row;
    // Only the sign may change: the size stays 2, so a row either turns the lean over or leaves
    // it.
    EXPECT_FLOAT_EQ(car->bodyRotationX, c.pitch == 0 ? 2.0f : c.pitch * 2.0f) << c.row;
    EXPECT_FLOAT_EQ(car->camerZ, c.lean == 0 ? 0.05f : c.lean * 0.05f) << c.row;
  }
}

TEST_F(CarControlTest, ThrottleGainsAccPerSecondUpToTheTopSpeedAndHoldsIt) {
  car->MaxSpeed = 60.0f;
  pedals->accel = 1.0f;
  Steps(50);
  EXPECT_NEAR(car->speed, LineCarControl::kMinSpeed + 2.5f, 1e-3f);
  // From about 10.3 to 16.7 m/s at 2.5 a second takes some 130 steps; the rest shows that the
  // speed stops at the limit.
  Steps(500);
  EXPECT_FLOAT_EQ(car->speed, 60.0f * LineCarControl::kKmhToMs);
  Steps(10);
  EXPECT_FLOAT_EQ(car->speed, 60.0f * LineCarControl::kKmhToMs);
}

TEST_F(CarControlTest, GearsFollowTheShareOfTopSpeed) {
  car->MaxSpeed = 200.0f;
  pedals->accel = 0.5f;  // matches no pedal row: the speed stays where the test puts it
  auto settle = [&](float share) {
    // A share of 0.5 of 200 km/h is 27.8 m/s.
    car->speed = share * car->MaxSpeed / 3.6f;
    Steps(100);
  };
  const struct {
    float share;
    int gear;
  } bands[] = {{0.15f, 0}, {0.3f, 1}, {0.5f, 2}, {0.7f, 3}, {0.9f, 4}, {1.0f, 4}, {0.5f, 2}, {0.35f, 1}};
  // Five gears share the range in bands of 0.2. The full 1.0 stays in gear 4, and the last two
  // rows check shifting down.
  for (const auto& b : bands) {
    settle(b.share);
    EXPECT_EQ(car->m_GearNum, b.gear) << b.share;
  }
  // Up one gear per step at most, and revs from the gear's floor toward 1 inside its band.
  settle(0.5f);
  // Gear 2 covers 0.4 to 0.6, so a share of 0.5 lies halfway through it.
  EXPECT_NEAR(car->m_GearFactor, 0.5f, 1e-3f);
  EXPECT_NEAR(car->Revs, LineCarControl::ULerp(LineCarControl::CurveFactor(0.4f), 1.0f, 0.5f), 1e-3f);
  car->speed = 0.95f * car->MaxSpeed / 3.6f;
  Steps(1);
  // A share of 0.95 belongs to gear 4, but a single step from gear 2 gets only as far as 3.
  EXPECT_EQ(car->m_GearNum, 3);
}

TEST_F(CarControlTest, NitroBurnsItsReserveAndGivesBackTheBoostWhenDry) {
  car->Fuel = 0.5f;
  car->MaxSpeed = 170.0f;  // 150 with the nitro's 20 on top
  car->useFull = true;
  // The reserve burns at 1 a second, so 0.5 lasts 25 steps; after 24 there is 0.02 left.
  Steps(24);
  EXPECT_TRUE(car->useFull);
  EXPECT_EQ(car->full, 1);
  Steps(1);
  EXPECT_FALSE(car->useFull);
  EXPECT_EQ(car->full, 0);
  EXPECT_LE(car->Fuel, 1e-5f);
  EXPECT_FLOAT_EQ(car->MaxSpeed, 150.0f);
}

TEST_F(CarControlTest, SteeringMovesSidewaysByTheArcsineOfTheLateralGain) {
  car->speed = 20.0f;
  pedals->accel = 0.5f;
  pedals->steer = 2.0f;  // clamped to full right
  const float x = car->transform()->position().x;
  Steps(1);
  // The arcsine of 0.436 is about 0.451, and times 20 × 0.02 the car moves 0.18 sideways. Without
  // the clamp, a steer of 2 would go further.
  const float expected = 20.0f * 0.02f * std::asin(25.0f / 360.0f * 6.28f);
  EXPECT_NEAR(car->transform()->position().x - x, expected, 1e-5f);
}

}  // namespace
