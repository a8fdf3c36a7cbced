/*
 * Loads the cars from the preference store and the fixed tables, and tracks which one is current.
 * Setters clamp a level, update the field and store it, so later price and driving-value lookups
 * can index their tables directly. A car's id serves as its table row, its key suffix and its
 * position in the manager's vector, so these three must stay in step.
 */
#include "game/progress/Car.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/progress/PrefStore.h"

namespace {

// A level outside the tables (a damaged store) is pulled back to the nearest one.
int ClampLevel(int level) { return std::clamp(level, 0, Car::maxLevel); }

int StoredLevel(std::string_view stem, int id) { return ClampLevel(PrefStore::GetInt(PrefStore::Key(stem, id), 0)); }

void StoreLevel(int& field, std::string_view stem, int id, int value) {
  field = ClampLevel(value);
  PrefStore::SetInt(PrefStore::Key(stem, id), field);
}

// Only steps that lead to another level have a price: with four entries, level 2 returns costs[2]
// and level 3 returns 0. The cast keeps the comparison signed.
int NextCoins(const GameData::CostTable& costs, int level) {
  return level >= static_cast<int>(costs.size()) - 1 ? 0 : costs[level];
}

}  // namespace

// Members are initialised in declaration order, so id and name are ready before the colour lookup
// uses them.
Car::Car(int id)
    : id(id),
      name(PrefStore::Key("CarOK", id)),
      color(PrefStore::GetColor(name, GameData::carColors[id])),
      price(GameData::price[id]),
      locked(PrefStore::GetBool(PrefStore::Key(STR_CARACTIVE, id), true)),
      speedLevel(StoredLevel(INT_SPEEDLEVEL, id)),
      brakeLevel(StoredLevel(INT_BRAKELEVEL, id)),
      fuelLevel(StoredLevel(INT_FUELLEVEL, id)),
      accLevel(StoredLevel(INT_ACCLEVEL, id)) {}

void Car::Locked(bool value) {
  locked = value;
  PrefStore::SetBool(PrefStore::Key(STR_CARACTIVE, id), value);
  PrefStore::Flush();
}

void Car::SpeedLevel(int value) { StoreLevel(speedLevel, INT_SPEEDLEVEL, id, value); }
void Car::BrakeLevel(int value) { StoreLevel(brakeLevel, INT_BRAKELEVEL, id, value); }
void Car::FuelLevel(int value) { StoreLevel(fuelLevel, INT_FUELLEVEL, id, value); }
void Car::AccLevel(int value) { StoreLevel(accLevel, INT_ACCLEVEL, id, value); }

int Car::NextSpeedCoins() const { return NextCoins(GameData::maxspeed, speedLevel); }
int Car::NextBrakeCoins() const { return NextCoins(GameData::brake, brakeLevel); }
int Car::NextFuelCoins() const { return NextCoins(GameData::fuel, fuelLevel); }
int Car::NextAccCoins() const { return NextCoins(GameData::acc, accLevel); }

float Car::MaxSpeed() const { return GameData::carSpeed[id][speedLevel]; }
float Car::Brake() const { return GameData::carBrake[id][brakeLevel]; }
float Car::Fuel() const { return GameData::carFuel[id][fuelLevel]; }
float Car::Acc() const { return GameData::carFuel[id][accLevel]; }

CarManager::CarManager(int carCount) {
  instance = this;
  Init(carCount);
}

CarManager::~CarManager() {
  if (instance == this) instance = nullptr;
}

void CarManager::Init(int carCount) {
  if (carCount < 0 || carCount > GameData::carCount) {
    engine::Log::Warning("CarManager: " + std::to_string(carCount) + " car models, the catalogue holds " +
                         std::to_string(GameData::carCount));
    carCount = std::clamp(carCount, 0, GameData::carCount);
  }
  cars.reserve(carCount);
  for (int id = 0; id < carCount; ++id) cars.emplace_back(id);
  if (cars.empty()) return;
  // Taken after the loop, once no further insertion can move the cars.
  currentCar = &cars.front();
  // Overrides whatever lock flag was stored for car 0, each time the catalogue is built.
  currentCar->Locked(false);
  currentColor = currentCar->color;
}

Car* CarManager::MakeCurrent(int index) {
  if (cars.empty()) return nullptr;
  const int count = static_cast<int>(cars.size());
  // The remainder of a negative index is negative in C++, so count is added before the second
  // remainder: with 11 cars, -1 becomes 10 and 11 becomes 0.
  currentCar = &cars[((index % count) + count) % count];
  return currentCar;
}

Car* CarManager::GetNextCar() { return MakeCurrent(currentCar ? currentCar->id + 1 : 0); }

Car* CarManager::GetPreCar() { return MakeCurrent(currentCar ? currentCar->id - 1 : 0); }
