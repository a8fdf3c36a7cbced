#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "game/progress/GameData.h"

// A grade of a car; nothing in the game sets or reads it.
enum class CarLevel { A = 0, B = 1, S = 2 };

// One car of the catalogue: lock state, upgrade levels and paint, kept in the preference store
// under keys made of a stem and the car's id. Each property is a getter X() and a setter X(value)
// that keeps the field and stores it.
class Car {
 public:
  static constexpr std::string_view STR_CARACTIVE = "C.active";
  static constexpr std::string_view INT_SPEEDLEVEL = "INT_SPEEDLEVEL";
  static constexpr std::string_view INT_BRAKELEVEL = "INT_BRAKELEVEL";
  static constexpr std::string_view INT_FUELLEVEL = "INT_FUELLEVEL";
  static constexpr std::string_view INT_ACCLEVEL = "INT_ACCLEVEL";

  static constexpr int maxLevel = GameData::levelCount - 1;

  // Reads the car from the store; id must be below GameData::carCount.
  explicit Car(int id);

  // True until the car is bought; the setter also writes the store to disk.
  bool Locked() const { return locked; }
  void Locked(bool value);

  // Upgrade levels, kept in 0..maxLevel; the setters leave the disk write to a later save.
  int SpeedLevel() const { return speedLevel; }
  void SpeedLevel(int value);
  int BrakeLevel() const { return brakeLevel; }
  void BrakeLevel(int value);
  int FuelLevel() const { return fuelLevel; }
  void FuelLevel(int value);
  int AccLevel() const { return accLevel; }
  void AccLevel(int value);

  // Price of the next step of the stat; 0 when the stat is at its highest level.
  int NextSpeedCoins() const;
  int NextBrakeCoins() const;
  int NextFuelCoins() const;
  int NextAccCoins() const;

  // Driving values at the current levels: top speed in km/h, brake, nitro reserve in seconds,
  // and acceleration, which is the fuel row read at the acceleration level.
  float MaxSpeed() const;
  float Brake() const;
  float Fuel() const;
  float Acc() const;

  const int id;
  // "CarOK" + id; the key of the colour.
  const std::string name;
  // The applied paint; the garage stores it under name.
  engine::Color color;
  const int price;
  CarLevel carLevel = CarLevel::A;

 private:
  bool locked;
  int speedLevel;
  int brakeLevel;
  int fuelLevel;
  int accLevel;
};

// The car catalogue for the whole process, published as Instance() while it lives.
class CarManager {
 public:
  // Builds cars 0 to carCount - 1 (at most GameData::carCount); car 0 is current and always owned.
  explicit CarManager(int carCount);
  ~CarManager();
  CarManager(const CarManager&) = delete;
  CarManager& operator=(const CarManager&) = delete;

  // The live catalogue, or null before the game context created it.
  static CarManager* Instance() { return instance; }

  // In id order; built once, so pointers to its cars stay valid.
  std::vector<Car> cars;
  // The car of the next run; null only when the catalogue is empty.
  Car* currentCar = nullptr;
  // The colour previewed in the garage.
  engine::Color currentColor;

  // Make the next (previous) car current, wrapping around, and return it; with no current car
  // the first car becomes current.
  Car* GetNextCar();
  Car* GetPreCar();

 private:
  void Init(int carCount);
  Car* MakeCurrent(int index);

  static inline CarManager* instance = nullptr;
};
