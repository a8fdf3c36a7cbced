/*
 * Registers one callback that copies the live progression state into a JSON report. The callback
 * looks up each manager when it runs, not when it is installed, so managers may be created or
 * destroyed between reports; one that is not alive leaves its sections out. The helpers read
 * through const references, so building a report changes no progress.
 */
#include "game/progress/ProgressReport.h"

#include <nlohmann/json.hpp>

#include "engine/core/StateReport.h"
#include "game/progress/Car.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/progress/Set.h"

using nlohmann::json;

namespace {

json ProfileSection(const Player& p) {
  return {{"coins", p.Coins()},
          {"tickets", p.Tickets()},
          {"score0", p.Score0()},
          {"score1", p.Score1()},
          {"score2", p.Score2()},
          {"signDay", p.SignDay()},
          {"lastSignIn", json::array({p.Year(), p.Month(), p.Day(), p.Hour(), p.Minute(), p.Second()})}};
}

// Starting from an explicit array makes an empty catalogue appear as [] instead of null. The
// driving values are looked up from the current levels at report time.
json CarsSection(const CarManager& catalogue) {
  json cars = json::array();
  for (const Car& car : catalogue.cars) {
    cars.push_back({{"id", car.id},
                    {"locked", car.Locked()},
                    {"speedLevel", car.SpeedLevel()},
                    {"brakeLevel", car.BrakeLevel()},
                    {"fuelLevel", car.FuelLevel()},
                    {"accLevel", car.AccLevel()},
                    {"MaxSpeed", car.MaxSpeed()},
                    {"Brake", car.Brake()},
                    {"Fuel", car.Fuel()},
                    {"Acc", car.Acc()},
                    {"price", car.price},
                    {"color", json::array({car.color.r, car.color.g, car.color.b, car.color.a})}});
  }
  return cars;
}

json MapsSection(const MapManager& maps) {
  json list = json::array();
  for (const Map& map : maps.mapList) {
    // The mode is written as its number, from 0 for One to 3 for No.
    list.push_back(
        {{"id", map.Id()}, {"locked", map.Locked()}, {"price", map.Price()}, {"type", static_cast<int>(map.type)}});
  }
  return list;
}

}  // namespace

void ProgressReport::Install() {
  static bool installed = false;
  if (installed) return;
  // Later calls return early; without the flag each would register another copy of the callback.
  installed = true;
  engine::StateReport::Add([](json& report) {
    if (const PlayerManager* profiles = PlayerManager::Instance()) report["profile"] = ProfileSection(profiles->player);
    if (const CarManager* catalogue = CarManager::Instance()) {
      report["cars"] = CarsSection(*catalogue);
      // An empty catalogue has no current car, which shows as null beside the empty array.
      report["currentCar"] = catalogue->currentCar ? json(catalogue->currentCar->id) : json(nullptr);
    }
    if (const MapManager* maps = MapManager::Instance()) {
      report["maps"] = MapsSection(*maps);
      report["currentMap"] = maps->currentMap ? json(maps->currentMap->Id()) : json(nullptr);
    }
    if (const SetManager* settings = SetManager::Instance()) {
      const Set& s = settings->set;
      report["settings"] = {{"mute", s.Mute()},
                            {"useMirrors", s.UseMirrors()},
                            {"controlType", s.ControlType()},
                            {"cameraPoint", s.CameraPoint()}};
    }
  });
}
