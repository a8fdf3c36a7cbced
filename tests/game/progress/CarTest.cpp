/*
 * Checks the car catalogue and its upgrades together with the player's coins, both kept in stored
 * preferences. Launch builds the two managers as a game start would, and RelaunchAll rebuilds them
 * so a test can see what survived. Tests write through the cars or straight into the store, then
 * compare stored keys, levels and the stats looked up from them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"
#include "game/progress/Car.h"
#include "game/progress/Player.h"
#include "game/progress/PrefStore.h"

namespace {

using engine::PlayerPrefs;

class CarTest : public PrefsTest {
 protected:
  void Launch(int carCount = GameData::carCount) {
    // Both managers go before either is rebuilt. Calling emplace alone would build the new
    // CarManager while the old PlayerManager was still alive.
    cars.reset();
    players.reset();
    cars.emplace(carCount);
    players.emplace();
  }
  void RelaunchAll(int carCount = GameData::carCount) {
    cars.reset();
    players.reset();
    // Relaunch runs with neither manager alive, so whatever the new ones show cannot have been
    // carried over in the old objects.
    Relaunch();
    Launch(carCount);
  }
  void TearDown() override {
    // The managers are destroyed before the base fixture tears down the preferences they work on.
    cars.reset();
    players.reset();
    PrefsTest::TearDown();
  }

  std::optional<CarManager> cars;
  std::optional<PlayerManager> players;
};

TEST_F(CarTest, FreshInstall) {
  Launch();
  ASSERT_EQ(cars->cars.size(), 11u);
  EXPECT_EQ(CarManager::Instance(), &*cars);
  const Car& car0 = *cars->currentCar;
  EXPECT_EQ(car0.id, 0);
  EXPECT_FALSE(car0.Locked());
  // Levels are never below 0, so a sum of 0 means that all four are 0.
  EXPECT_EQ(car0.SpeedLevel() + car0.BrakeLevel() + car0.FuelLevel() + car0.AccLevel(), 0);
  EXPECT_EQ(car0.MaxSpeed(), 111);
  EXPECT_EQ(car0.Brake(), 15);
  EXPECT_EQ(car0.Fuel(), 2.5f);
  EXPECT_EQ(car0.Acc(), 2.5f);
  EXPECT_EQ(car0.color, engine::Color::White());
  EXPECT_EQ(cars->currentColor, engine::Color::White());
  const Car& car1 = cars->cars[1];
  EXPECT_TRUE(car1.Locked());
  EXPECT_EQ(car1.price, 15000);
  for (int id = 0; id < 11; ++id) EXPECT_EQ(cars->cars[id].id, id);

  // Only car 0's ownership is written at start.
  ExpectStoredString("C.active0", "false");
  EXPECT_FALSE(Stored("C.active1"));
  EXPECT_FALSE(Stored("INT_SPEEDLEVEL0"));
}

TEST_F(CarTest, CarZeroIsOwnedAndCurrentOnEveryLaunch) {
  // The key holds the locked state, so true means not owned. Launching must overwrite it with
  // false for car 0, while the stored colour is kept.
  PrefStore::SetBool("C.active0", true);
  PrefStore::SetColor("CarOK0", engine::Color::Red());
  Launch();
  EXPECT_FALSE(cars->cars[0].Locked());
  ExpectStoredString("C.active0", "false");
  EXPECT_EQ(cars->currentColor, engine::Color::Red());

  cars->GetNextCar();
  cars->GetNextCar();
  // Browsing had reached car 2. The choice is not kept between launches, so car 0 is current
  // again.
  RelaunchAll();
  EXPECT_EQ(cars->currentCar, &cars->cars[0]);
}

// Distinct values per stat and per car, so a key read for the wrong stat or car shows.
TEST_F(CarTest, LevelsLockAndColourComeBackFromTheirOwnKeys) {
  Launch();
  Car& car = cars->cars[4];
  car.SpeedLevel(1);
  car.BrakeLevel(2);
  car.FuelLevel(3);
  car.AccLevel(0);
  car.Locked(false);
  const engine::Color paint(0.2f, 0.4f, 0.6f, 1.0f);
  // The car's name is the prefix of its colour keys, giving CarOK4STR_COLOR_G for green. The paint
  // goes straight to the store and is read into the car by the relaunch.
  PrefStore::SetColor(car.name, paint);
  cars->cars[5].FuelLevel(1);

  ExpectStoredInt("INT_SPEEDLEVEL4", 1);
  ExpectStoredInt("INT_BRAKELEVEL4", 2);
  ExpectStoredInt("INT_FUELLEVEL4", 3);
  ExpectStoredInt("INT_ACCLEVEL4", 0);
  ExpectStoredString("C.active4", "false");
  ExpectStoredFloat("CarOK4STR_COLOR_G", 0.4f);
  ExpectStoredInt("INT_FUELLEVEL5", 1);

  RelaunchAll();
  const Car& back = cars->cars[4];
  EXPECT_EQ(back.SpeedLevel(), 1);
  EXPECT_EQ(back.BrakeLevel(), 2);
  EXPECT_EQ(back.FuelLevel(), 3);
  EXPECT_EQ(back.AccLevel(), 0);
  EXPECT_FALSE(back.Locked());
  EXPECT_EQ(back.color, paint);
  // Stats follow from each level separately: speed level 1 gives 170, brake level 2 gives 14 and
  // fuel level 3 gives 10.
  EXPECT_EQ(back.MaxSpeed(), 170);
  EXPECT_EQ(back.Brake(), 14);
  EXPECT_EQ(back.Fuel(), 10);
  EXPECT_EQ(cars->cars[5].FuelLevel(), 1);
  EXPECT_EQ(cars->cars[5].SpeedLevel(), 0);
  EXPECT_TRUE(cars->cars[5].Locked());
}

TEST_F(CarTest, LevelsStayWithinTheTables) {
  // Stored levels outside 0 to 3 are held to the nearest end when read: 7 becomes 3 and -3 becomes
  // 0. At the top level the next price is 0, meaning nothing is left to buy.
  PrefStore::SetInt("INT_SPEEDLEVEL2", 7);
  PrefStore::SetInt("INT_ACCLEVEL2", -3);
  Launch();
  Car& car = cars->cars[2];
  EXPECT_EQ(car.SpeedLevel(), 3);
  EXPECT_EQ(car.MaxSpeed(), 190);
  EXPECT_EQ(car.AccLevel(), 0);
  EXPECT_EQ(car.NextSpeedCoins(), 0);
  // The setter limits the level before storing it, so the key holds 3 and not 4.
  car.BrakeLevel(4);
  EXPECT_EQ(car.BrakeLevel(), 3);
  ExpectStoredInt("INT_BRAKELEVEL2", 3);
  car.FuelLevel(-1);
  EXPECT_EQ(car.FuelLevel(), 0);
}

// The garage's upgrade: pay the next step's price, then raise the level by one.
TEST_F(CarTest, UpgradingTopSpeedWithCoins) {
  Launch();
  players->player.Coins(3599);
  Car& car = *cars->currentCar;
  std::vector<int> paid;
  while (car.NextSpeedCoins() > 0) {
    const int cost = car.NextSpeedCoins();
    // 3599 pays 600 and then 1000, leaving 1999. The third step costs 2000, so GetCoins refuses
    // and takes nothing, one coin short.
    if (!players->GetCoins(cost)) break;
    paid.push_back(cost);
    car.SpeedLevel(car.SpeedLevel() + 1);
  }
  EXPECT_EQ(paid, (std::vector<int>{600, 1000}));
  EXPECT_EQ(car.SpeedLevel(), 2);
  EXPECT_EQ(players->player.Coins(), 1999);
  EXPECT_EQ(car.NextSpeedCoins(), 2000);

  players->AddCoins(1);
  ASSERT_TRUE(players->GetCoins(car.NextSpeedCoins()));
  car.SpeedLevel(car.SpeedLevel() + 1);
  EXPECT_EQ(car.MaxSpeed(), 126);
  EXPECT_EQ(car.NextSpeedCoins(), 0);
  EXPECT_EQ(players->player.Coins(), 0);
}

TEST_F(CarTest, BuyingACarWithExactlyItsPrice) {
  Launch();
  players->player.Coins(15000);
  Car* car = cars->GetNextCar();
  ASSERT_TRUE(car->Locked());
  ASSERT_GE(players->player.Coins(), car->price);
  // The test carries out the purchase itself, unlocking first and then taking the price. 15000 -
  // 15000 leaves 0, and both results must survive the relaunch.
  car->Locked(false);
  players->player.Coins(players->player.Coins() - car->price);
  RelaunchAll();
  EXPECT_FALSE(cars->cars[1].Locked());
  EXPECT_EQ(players->player.Coins(), 0);
}

TEST_F(CarTest, BrowsingWrapsAtBothEnds) {
  Launch(3);
  EXPECT_EQ(cars->GetPreCar()->id, 2);
  EXPECT_EQ(cars->GetNextCar()->id, 0);
  EXPECT_EQ(cars->GetNextCar()->id, 1);
  EXPECT_EQ(cars->GetNextCar()->id, 2);
  EXPECT_EQ(cars->GetNextCar()->id, 0);
  EXPECT_EQ(cars->currentCar, &cars->cars[0]);

  // With no current car, browsing in either direction starts at the first car instead of stepping
  // from it.
  cars->currentCar = nullptr;
  EXPECT_EQ(cars->GetPreCar(), &cars->cars[0]);
  cars->currentCar = nullptr;
  EXPECT_EQ(cars->GetNextCar(), &cars->cars[0]);
}

TEST_F(CarTest, CarCountBeyondTheTablesIsCut) {
  std::vector<std::string> warnings;
  const int sink = engine::Log::AddSink([&](engine::LogLevel level, std::string_view line) {
    if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  Launch(14);
  // The sink writes into a local list, so it is removed before that list goes out of scope.
  engine::Log::RemoveSink(sink);
  EXPECT_EQ(cars->cars.size(), 11u);
  EXPECT_EQ(warnings.size(), 1u);
  // Stepping back from car 0 reaches the last car, whose id 10 confirms that the 14 requested were
  // cut to 11.
  EXPECT_EQ(cars->GetPreCar()->id, 10);
}

TEST_F(CarTest, AnEmptyCatalogueHasNoCurrentCar) {
  Launch(0);
  EXPECT_EQ(cars->currentCar, nullptr);
  EXPECT_EQ(cars->GetNextCar(), nullptr);
  EXPECT_EQ(cars->GetPreCar(), nullptr);
  // With no car 0 there is no ownership to write at start, so launching leaves the preferences
  // empty.
  EXPECT_TRUE(PlayerPrefs::Entries().empty());
}

}  // namespace
