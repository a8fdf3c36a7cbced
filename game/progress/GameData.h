#pragma once

#include <array>

#include "engine/core/Color.h"

// The fixed tables of the car catalogue. Per-car tables have one row per car id and one entry per
// upgrade level; cars 5 to 10 share one set of values.
struct GameData {
  static constexpr int carCount = 11;
  static constexpr int levelCount = 4;

  using Row = std::array<float, levelCount>;
  using CarTable = std::array<Row, carCount>;
  using CostTable = std::array<int, levelCount>;

  // Top speed in km/h.
  static constexpr Row car0MaxSpeed = {111, 116, 121, 126};
  static constexpr Row car1MaxSpeed = {127, 132, 137, 142};
  static constexpr Row car2MaxSpeed = {135, 158, 170, 190};
  static constexpr Row car3MaxSpeed = {140, 165, 180, 205};
  static constexpr Row car4MaxSpeed = {145, 170, 185, 210};
  static constexpr Row car5MaxSpeed = {150, 175, 190, 215};
  static constexpr Row car6MaxSpeed = car5MaxSpeed;
  static constexpr Row car7MaxSpeed = car5MaxSpeed;
  static constexpr Row car8MaxSpeed = car5MaxSpeed;
  static constexpr Row car9MaxSpeed = car5MaxSpeed;
  static constexpr Row car10MaxSpeed = car5MaxSpeed;
  static constexpr CarTable carSpeed = {car0MaxSpeed, car1MaxSpeed, car2MaxSpeed, car3MaxSpeed,
                                        car4MaxSpeed, car5MaxSpeed, car6MaxSpeed, car7MaxSpeed,
                                        car8MaxSpeed, car9MaxSpeed, car10MaxSpeed};

  static constexpr Row car0Brake = {15, 18, 20, 21};
  static constexpr Row car1Brake = {6, 9, 12, 14};
  static constexpr Row car2Brake = {8, 10, 13, 15};
  static constexpr Row car3Brake = {8.5f, 10.5f, 13.5f, 15.5f};
  static constexpr Row car4Brake = {9.5f, 11, 14, 16};
  static constexpr Row car5Brake = {10, 11.5f, 14.5f, 16.5f};
  static constexpr Row car6Brake = car5Brake;
  static constexpr Row car7Brake = car5Brake;
  static constexpr Row car8Brake = car5Brake;
  static constexpr Row car9Brake = car5Brake;
  static constexpr Row car10Brake = car5Brake;
  static constexpr CarTable carBrake = {car0Brake, car1Brake, car2Brake, car3Brake, car4Brake, car5Brake,
                                        car6Brake, car7Brake, car8Brake, car9Brake, car10Brake};

  // Nitro reserve in seconds; also the acceleration values, read at the acceleration level.
  static constexpr Row car0Fuel = {2.5f, 4, 6, 8};
  static constexpr Row car1Fuel = {3, 5, 7, 9};
  static constexpr Row car2Fuel = {4, 6, 8, 9.5f};
  static constexpr Row car3Fuel = {4.5f, 6.5f, 8.5f, 10};
  static constexpr Row car4Fuel = {5, 7, 9, 10};
  static constexpr Row car5Fuel = {5.5f, 7.5f, 9.5f, 10};
  static constexpr Row car6Fuel = car5Fuel;
  static constexpr Row car7Fuel = car5Fuel;
  static constexpr Row car8Fuel = car5Fuel;
  static constexpr Row car9Fuel = car5Fuel;
  static constexpr Row car10Fuel = car5Fuel;
  static constexpr CarTable carFuel = {car0Fuel, car1Fuel, car2Fuel, car3Fuel, car4Fuel, car5Fuel,
                                       car6Fuel, car7Fuel, car8Fuel, car9Fuel, car10Fuel};

  // Default paint of each car.
  static constexpr engine::Color car0Clor0 = {1, 1, 1, 1};
  static constexpr engine::Color car0Clor1 = {1, 0.851f, 0, 1};
  static constexpr engine::Color car0Clor2 = {1, 1, 1, 1};
  static constexpr engine::Color car0Clor3 = {0.478f, 0.019f, 0.882f, 1};
  static constexpr engine::Color car0Clor4 = {1, 0.435f, 0, 1};
  static constexpr engine::Color car0Clor5 = {0.153f, 0.3843f, 0.9411f, 1};
  static constexpr engine::Color car0Clor6 = {0.7568f, 0.655f, 0.0823f, 1};
  static constexpr engine::Color car0Clor7 = {0, 0.772f, 0.262f, 1};
  static constexpr engine::Color car0Clor8 = {0.517f, 0, 0.631f, 1};
  static constexpr engine::Color car0Clor9 = {0.153f, 0.3843f, 0.9411f, 1};
  static constexpr engine::Color car0Clor10 = {0.153f, 0.3843f, 0.9411f, 1};
  static constexpr std::array<engine::Color, carCount> carColors = {
      car0Clor0, car0Clor1, car0Clor2, car0Clor3, car0Clor4, car0Clor5,
      car0Clor6, car0Clor7, car0Clor8, car0Clor9, car0Clor10};

  // Purchase price in coins per car id; the last entry has no car.
  static constexpr std::array<int, 12> price = {20000, 15000, 20000, 20000, 20000, 30000,
                                                32000, 35000, 40000, 50000, 80000, 100000};

  // Entry L is the price of raising the stat from level L to L + 1, the same for every car.
  static constexpr CostTable maxspeed = {600, 1000, 2000, 3000};
  static constexpr CostTable brake = {500, 800, 1000, 1200};
  static constexpr CostTable fuel = {700, 800, 900, 1000};
  static constexpr CostTable acc = {600, 800, 900, 1000};
};
