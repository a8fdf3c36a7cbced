/*
 * Pins the car catalogue by typing its numbers out a second time and comparing them with what Car
 * reads. The tests build cars by id on the fresh store of PrefsTest, set their levels and read the
 * values that follow from them. Stats depend on car and level, prices and paint on the car, and
 * upgrade costs on the level. A deliberate change to the catalogue therefore has to be made here
 * as well.
 */
#include <gtest/gtest.h>

#include <array>

#include "PrefsFixture.h"
#include "game/progress/Car.h"

namespace {

using Row = std::array<float, 4>;

// The catalogue as published; cars 5 to 10 share the last row.
struct StatRows {
  // The first index comes from ExpectedRow and the second is the level, so speed[2][1] is 158.
  std::array<Row, 6> speed;
  std::array<Row, 6> brake;
  std::array<Row, 6> fuel;
};
// Every number is whole or ends in a half, which a float holds exactly, so EXPECT_EQ needs no
// tolerance.
constexpr StatRows kExpected = {
    .speed = {{{111, 116, 121, 126},
               {127, 132, 137, 142},
               {135, 158, 170, 190},
               {140, 165, 180, 205},
               {145, 170, 185, 210},
               {150, 175, 190, 215}}},
    .brake = {{{15, 18, 20, 21},
               {6, 9, 12, 14},
               {8, 10, 13, 15},
               {8.5f, 10.5f, 13.5f, 15.5f},
               {9.5f, 11, 14, 16},
               {10, 11.5f, 14.5f, 16.5f}}},
    .fuel = {{{2.5f, 4, 6, 8},
              {3, 5, 7, 9},
              {4, 6, 8, 9.5f},
              {4.5f, 6.5f, 8.5f, 10},
              {5, 7, 9, 10},
              {5.5f, 7.5f, 9.5f, 10}}},
};

// Car 4 still has row 4, while cars 5, 7 and 10 all give row 5.
int ExpectedRow(int car) { return car < 5 ? car : 5; }

using GameDataTest = PrefsTest;

// Every car at every level, read through the car's own values so a swapped index shows.
TEST_F(GameDataTest, EveryCarReadsItsRowAtEachLevel) {
  for (int id = 0; id < GameData::carCount; ++id) {
    Car car(id);
    const int row = ExpectedRow(id);
    // Row holds four levels, so a levelCount above 4 would index past it; widen the tables first.
    for (int level = 0; level < GameData::levelCount; ++level) {
      SCOPED_TRACE(testing::Message() << "car " << id << " level " << level);
      car.SpeedLevel(level);
      car.BrakeLevel(level);
      car.FuelLevel(level);
      car.AccLevel(level);
      EXPECT_EQ(car.MaxSpeed(), kExpected.speed[row][level]);
      EXPECT_EQ(car.Brake(), kExpected.brake[row][level]);
      EXPECT_EQ(car.Fuel(), kExpected.fuel[row][level]);
      EXPECT_EQ(car.Acc(), kExpected.fuel[row][level]);
    }
  }
}

// Acceleration has no table of its own: it is the fuel row at the acceleration level.
TEST_F(GameDataTest, AccelerationFollowsTheFuelRowAtItsOwnLevel) {
  struct Case {
    int car, fuelLevel, accLevel;
    float fuel, acc;
  };
  // The two levels differ in every case, so reading the wrong one shows. Car 2 has the fuel row 4,
  // 6, 8, 9.5: fuel level 1 gives 6 and acceleration level 3 gives 9.5.
  const Case cases[] = {
      {0, 0, 2, 2.5f, 6},  {0, 3, 0, 8, 2.5f}, {2, 1, 3, 6, 9.5f},
      {3, 2, 1, 8.5f, 6.5f}, {7, 0, 3, 5.5f, 10}, {10, 3, 1, 10, 7.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "car " << c.car);
    Car car(c.car);
    car.FuelLevel(c.fuelLevel);
    car.AccLevel(c.accLevel);
    EXPECT_EQ(car.Fuel(), c.fuel);
    EXPECT_EQ(car.Acc(), c.acc);
  }
}

// Fuel and acceleration share a row but not a level: raising fuel to level 1 gives 4 while
// acceleration stays at 2.5.
TEST_F(GameDataTest, RaisingOneStatChangesOnlyThatValue) {
  Car car(0);
  car.FuelLevel(1);
  EXPECT_EQ(car.Fuel(), 4);
  EXPECT_EQ(car.MaxSpeed(), 111);
  EXPECT_EQ(car.Brake(), 15);
  EXPECT_EQ(car.Acc(), 2.5f);
  car.AccLevel(2);
  EXPECT_EQ(car.Acc(), 6);
  EXPECT_EQ(car.Fuel(), 4);
}

TEST_F(GameDataTest, PricesAndDefaultPaint) {
  const int prices[] = {20000, 15000, 20000, 20000, 20000, 30000, 32000, 35000, 40000, 50000, 80000};
  const engine::Color paints[] = {
      {1, 1, 1},           {1, 0.851f, 0},           {1, 1, 1},
      {0.478f, 0.019f, 0.882f}, {1, 0.435f, 0},      {0.153f, 0.3843f, 0.9411f},
      {0.7568f, 0.655f, 0.0823f}, {0, 0.772f, 0.262f}, {0.517f, 0, 0.631f},
      {0.153f, 0.3843f, 0.9411f}, {0.153f, 0.3843f, 0.9411f},
  };
  for (int id = 0; id < GameData::carCount; ++id) {
    SCOPED_TRACE(testing::Message() << "car " << id);
    const Car car(id);
    EXPECT_EQ(car.price, prices[id]);
    EXPECT_EQ(car.name, "CarOK" + std::to_string(id));
    EXPECT_EQ(car.color, paints[id]);
    // The expected paints name only three channels, so the alpha is checked on its own.
    EXPECT_EQ(car.color.a, 1.0f);
  }
  // The price table is one entry longer than the eleven cars, so the loop above does not reach its
  // last price.
  EXPECT_EQ(GameData::price.size(), 12u);
  EXPECT_EQ(GameData::price[11], 100000);
}

// Entry L prices the step from level L; there is no step beyond level 3.
TEST_F(GameDataTest, NextStepCostsByLevel) {
  struct Case {
    int level, speed, brake, fuel, acc;
  };
  const Case cases[] = {
      {0, 600, 500, 700, 600},
      {1, 1000, 800, 800, 800},
      {2, 2000, 1000, 900, 900},
      {3, 0, 0, 0, 0},
  };
  // Cars 0 and 6 differ in stats and price, yet both must pay the same for a step.
  for (int id : {0, 6}) {
    Car car(id);
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "car " << id << " level " << c.level);
      car.SpeedLevel(c.level);
      car.BrakeLevel(c.level);
      car.FuelLevel(c.level);
      car.AccLevel(c.level);
      EXPECT_EQ(car.NextSpeedCoins(), c.speed);
      EXPECT_EQ(car.NextBrakeCoins(), c.brake);
      EXPECT_EQ(car.NextFuelCoins(), c.fuel);
      EXPECT_EQ(car.NextAccCoins(), c.acc);
    }
  }
}

}  // namespace
