#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/Car.h"
#include "game/progress/Player.h"
#include "game/progress/PrefStore.h"
#include "game/progress/Set.h"
#include "game/run/AddTime.h"
#include "game/run/GameInterface.h"
#include "game/run/SoundManager.h"
#include "game/screens/GameView.h"
#include "game/traffic/SpawnTime.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

using engine::Time;

// The traffic car right in front, closing in as its speed says; its own probes are switched off so
// its speed stays as set until the touch.
CarAI& CarAhead(int lane, float gap, float speed) {
  CarAI& car = RoadTest::PlaceTraffic(lane, gap, speed);
  car.lm = 0;
  return car;
}

class RunTest : public RoadTest {};

TEST_F(RunTest, TheGameContextCreatesTheManagersOnceAndASecondOneRemovesItself) {
  Frame();
  GameContext* context = GameContext::gameContext.get();
  ASSERT_NE(context, nullptr);
  const GameMgr* run = GameMgr::Instance();
  const CarManager* cars = CarManager::Instance();
  ASSERT_NE(cars, nullptr);
  EXPECT_EQ(cars->cars.size(), context->cars.size());
  EXPECT_EQ(cars->cars.size(), 11u);
  ASSERT_NE(SoundManager::Instance(), nullptr);
  EXPECT_NE(GameInterface::gameInterface, nullptr);

  StartRun(1, Map::Type::One);
  engine::SceneManager::LoadScene("Garage");
  Frame();
  Frame();
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Garage");
  EXPECT_EQ(GameContext::gameContext.get(), context);
  EXPECT_EQ(GameMgr::Instance(), run);
  EXPECT_EQ(CarManager::Instance(), cars);
  // The second context and the second sound service removed themselves.
  int contexts = 0;
  int sounds = 0;
  for (const engine::GameObject* o : engine::Engine::Current().Objects()) {
    contexts += o->GetComponent<GameContext>() ? 1 : 0;
    sounds += o->GetComponent<SoundManager>() ? 1 : 0;
  }
  EXPECT_EQ(contexts, 1);
  EXPECT_EQ(sounds, 1);
  // The run manager's state survived, ready for the next run.
  EXPECT_TRUE(Run().police);
  StartRun(0, Map::Type::Two);
  EXPECT_EQ(Run().score, 0);
  EXPECT_EQ(Run().time, 60);
}

TEST_F(RunTest, TheCountdownHoldsTheCarAtRollingSpeedThenReleasesDrivingAndTraffic) {
  LoadRun(0, Map::Type::Two);
  Press("btnThrottleG");
  Frame();
  EXPECT_EQ(Input().motorInput, 1.0f);
  Seconds(2.9);
  EXPECT_FALSE(Run().start);
  EXPECT_NEAR(Car().CurrentSpeed(), 28.0f, 1e-4f);
  EXPECT_TRUE(Pool().caraiNoActive.empty());
  ASSERT_TRUE(RunUntil([] { return Run().start; }, 0.2));
  EXPECT_EQ(Pool().caraiNoActive.size() + Pool().caraiActive.size(), 2 * Pool().carai.size());
  EXPECT_GE(2 * Pool().carai.size(), static_cast<size_t>(Run().aiNum));
  Seconds(1.0);
  EXPECT_GT(Car().CurrentSpeed(), 28.0f + 3.6f * 2.5f * 0.9f);
  Release("btnThrottleG");
  Frame();
  EXPECT_EQ(Input().motorInput, 0.0f);
}

TEST_F(RunTest, ATimedRunEndsWhenTheClockRunsOutAfterSixtySecondsAndFiveMorePerSecondInsideAPickup) {
  for (int insideSeconds : {0, 1}) {
    LoadRun(0, Map::Type::Timer);
    for (SpawnTime* spawner : GamePlay::Instance()->spawnParent->gameObject()->GetComponentsInChildren<SpawnTime>()) {
      spawner->SetEnabled(false);  // no pickups of its own: the test gives the time inside one
    }
    const int64_t setUp = Time::PhysicsStepCount();
    Steps(500);
    Run().addTime = insideSeconds > 0;
    Steps(insideSeconds * 50);
    Run().addTime = false;
    ASSERT_TRUE(RunUntil([] { return Time::TimeScale() == 0.0f; }, 80.0));
    // The set-up may share its frame with the first step of the run.
    EXPECT_NEAR(static_cast<double>(Time::PhysicsStepCount() - setUp), (60 + 6 * insideSeconds) * 50, 1.0)
        << insideSeconds;
    EXPECT_EQ(Run().time, 0);
    EXPECT_FALSE(Run().over);
    EXPECT_EQ(Text(Info(), "txtTime"), "0");
    EXPECT_TRUE(Over().PanelShown());
    EXPECT_FALSE(On(Over(), "imgBroken"));
    EXPECT_TRUE(On(Over(), "imgOver"));
    Run().StartGame();
    Frame();
  }
}

TEST_F(RunTest, AnExtraTimePickupCountsTheClockUpWhileThePlayerIsInside) {
  StartRun(0, Map::Type::Timer);
  EmptyRoad();
  SpawnTime* spawner = GamePlay::Instance()->spawnParent->gameObject()->GetComponentInChildren<SpawnTime>();
  ASSERT_TRUE(spawner && spawner->isActiveAndEnabled());
  ASSERT_TRUE(RunUntil([&] { return spawner->go && spawner->go->activeSelf(); }, 6.0));
  // Put the pickup in the player's lane, a little ahead.
  engine::Transform* pickup = spawner->go->transform();
  pickup->SetPosition({Car().transform()->position().x, 0.0f, Car().transform()->position().z + 20.0f});
  const int before = Run().time;
  int insideSteps = 0;
  ASSERT_TRUE(RunUntil([&] { return Run().addTime; }, 5.0));
  EXPECT_EQ(Info().GetImage("imgTimeBg")->color, engine::Color::Green());
  while (Run().addTime) {
    Steps(1);
    ++insideSteps;
  }
  EXPECT_EQ(Info().GetImage("imgTimeBg")->color, engine::Color::White());
  EXPECT_GT(insideSteps, 10);
  // Five clock seconds per second inside, less the second or so that ran down on the way in.
  const float gained = static_cast<float>(Run().time - before);
  EXPECT_NEAR(gained, 5.0f * static_cast<float>(insideSteps) * 0.02f, 2.0f);
  // Far behind the player it switches itself off.
  ASSERT_TRUE(RunUntil([&] { return !spawner->go->activeSelf(); }, 10.0));
  EXPECT_LT(pickup->position().z - Car().transform()->position().z, -AddTime::kBehindPlayer + 1.0f);
}

TEST_F(RunTest, AClosePassPaysAtEightyKilometresAnHourAndNotBelowOrAfterACrash) {
  const struct {
    float kmh;
    bool crashed;
    float ahead;  // where the passed car starts, from the player's centre
    int score, coins, miss;
  } cases[] = {{80.0f, false, 30.0f, 5, 14, 1},
               {79.0f, false, 30.0f, 0, 0, 0},
               // Nearly past already, so it leaves within the first steps of the crash slide.
               {150.0f, true, -4.0f, 0, 0, 0}};
  for (const auto& c : cases) {
    StartRun(0, Map::Type::One);
    EmptyRoad();
    Cruise(c.kmh);
    Run().over = c.crashed;
    PlaceTraffic(1, c.ahead, 8.0f, kShortCar);
    ASSERT_TRUE(RunUntil(
        [] { return Pool().caraiActive.front()->transform()->position().z < Car().transform()->position().z - 6.0f; },
        10.0));
    EXPECT_EQ(Run().score, c.score) << c.kmh;
    EXPECT_EQ(Run().coins, c.coins) << c.kmh;
    EXPECT_EQ(Run().miss, c.miss) << c.kmh;
    EXPECT_EQ(Info().GetText("txtPassScore")->gameObject()->activeSelf(), c.miss > 0) << c.kmh << ": the pop-up";
    if (c.crashed) {
      EXPECT_GE(Run().currentSpeed, GameMgr::kHighSpeed) << "the pass came while still fast";
    }
    if (c.miss) {
      EXPECT_EQ(Text(Info(), "txtScore"), "5");
    }
    Run().over = false;
    Run().StartGame();
    Frame();
  }
}

TEST_F(RunTest, ARearEndHitIsFatalOnlyBeyondTenMetresPerSecondFaster) {
  for (float trafficSpeed : {20.0f, 19.9f}) {
    StartRun(0, Map::Type::One);
    EmptyRoad();
    Input().motorInput = 0.5f;  // no pedal row: the car keeps the speed the test gives it
    Car().MaxSpeed = 300.0f;
    Car().speed = 30.0f;
    CarAhead(2, 8.0f, trafficSpeed);
    Seconds(2.0);
    const bool fatal = trafficSpeed < 20.0f;
    EXPECT_EQ(Run().over, fatal) << trafficSpeed;
    EXPECT_EQ(Over().PanelShown(), fatal) << trafficSpeed;
    if (fatal) {
      // The wreck slides through the traffic; the car it hit has gone back to the pool.
      EXPECT_TRUE(Car().rigi->isKinematic());
      EXPECT_TRUE(Car().collider->isTrigger());
      EXPECT_TRUE(Pool().caraiActive.empty());
      EXPECT_LT(Car().Body->localPosition().z, -1.0f);
    }
    Run().StartGame();
    Frame();
  }
}

TEST_F(RunTest, AHeadOnHitEndsATwoWayRunAtAnySpeedAndNothingEndsAFreeDrive) {
  for (Map::Type type : {Map::Type::Two, Map::Type::No}) {
    StartRun(0, type);
    EmptyRoad();
    CarAI& oncoming = CarAhead(2, 25.0f, 5.0f);
    Steps(1);  // after its start, which faces a car of this lane along the road
    oncoming.transform()->SetEulerAngles({0.0f, 180.0f, 0.0f});
    Seconds(3.0);
    EXPECT_EQ(Run().over, type == Map::Type::Two);
    // In the free drive the touch happened all the same: the car was knocked forward.
    if (type == Map::Type::No) {
      EXPECT_GT(oncoming.rig->velocity().z, 0.0f);
    }
    EXPECT_EQ(Over().PanelShown(), type == Map::Type::Two);
    Run().StartGame();
    Frame();
  }
}

class BestScoreTest : public RunTest {
 protected:
  void SeedPrefs() override {
    engine::PlayerPrefs::SetInt(PrefStore::Key(Player::STR_TYPESCORE, 1), 100);
    engine::PlayerPrefs::SetInt(Player::STR_COINS, 500);
  }
};

TEST_F(BestScoreTest, ACrashStoresABetterBestUnderItsModesKeyAndPaysTheRunsCoins) {
  const struct {
    Map::Type type;
    int score;
    int best;  // shown and stored afterwards under the mode's key
  } cases[] = {{Map::Type::Two, 90, 100},  {Map::Type::Two, 100, 100}, {Map::Type::Two, 120, 120},
               {Map::Type::Two, 150, 150}, {Map::Type::One, 40, 40},   {Map::Type::Timer, 30, 30}};
  int coins = 500;
  for (const auto& c : cases) {
    StartRun(0, c.type);
    Run().score = c.score;
    Run().coins = 14;
    CarAI& hit = PlaceTraffic(0, 60.0f, 10.0f);
    Run().over = true;
    Run().CarCollisionOver(hit.gameObject());
    coins += 14;
    const int key = static_cast<int>(c.type);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefStore::Key(Player::STR_TYPESCORE, key), -1), c.best) << c.score;
    EXPECT_EQ(Text(Over(), "txtHightScore"), std::to_string(c.best));
    EXPECT_EQ(Text(Over(), "txtScore"), std::to_string(c.score));
    EXPECT_EQ(Text(Over(), "txtCoins"), "14");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Player::STR_COINS, -1), coins);
    EXPECT_FALSE(hit.gameObject()->activeSelf());
    Run().StartGame();
    Frame();
  }
  // Each mode kept its own best.
  const Player& player = PlayerManager::Instance()->player;
  EXPECT_EQ(player.Score0(), 40);
  EXPECT_EQ(player.Score1(), 150);
  EXPECT_EQ(player.Score2(), 30);
}

TEST_F(RunTest, ContinuingKeepsTheRunsCountersAndRemovesTheCarThatWasHit) {
  StartRun(0, Map::Type::Timer);
  EmptyRoad();
  Input().motorInput = 0.5f;
  Car().MaxSpeed = 300.0f;
  Car().speed = 30.0f;
  Run().score = 35;
  Run().coins = 98;
  Run().miss = 7;
  CarAI& hit = CarAhead(2, 8.0f, 8.0f);
  ASSERT_TRUE(RunUntil([] { return Run().over; }, 2.0));
  const float distance = Run().distance;
  const int time = Run().time;
  // The crash panel offers to continue after 1.5 s and stops the game meanwhile.
  ASSERT_TRUE(RunUntil([] { return Time::TimeScale() == 0.0f; }, 2.0));
  EXPECT_TRUE(On(Over(), "imgCrashed"));
  EXPECT_FALSE(hit.gameObject()->activeSelf());

  const int coinsBefore = PlayerManager::Instance()->player.Coins();
  GameInterface::gameInterface->AddCoins(5000);  // the rewarded video paid out
  EXPECT_EQ(PlayerManager::Instance()->player.Coins(), coinsBefore);
  EXPECT_EQ(Time::TimeScale(), 1.0f);
  EXPECT_FALSE(Run().over);
  EXPECT_FALSE(Over().PanelShown());
  EXPECT_EQ(Car().Body->localPosition(), engine::Vector3::Zero());
  EXPECT_FALSE(Car().rigi->isKinematic());
  EXPECT_FALSE(Car().collider->isTrigger());
  EXPECT_EQ(Run().score, 35);
  EXPECT_EQ(Run().coins, 98);
  EXPECT_EQ(Run().miss, 7);
  EXPECT_GE(Run().distance, distance);
  EXPECT_EQ(Run().time, time);
  Seconds(3.0);
  EXPECT_FALSE(Run().over);
  EXPECT_EQ(Time::TimeScale(), 1.0f);

  // A restart reloads the road and begins from nothing.
  Run().StartGame();
  EXPECT_EQ(Run().score, 0);
  EXPECT_EQ(Run().coins, 0);
  EXPECT_EQ(Run().miss, 0);
  EXPECT_EQ(Run().time, 60);
  LoadRun(0, Map::Type::Timer);
  EXPECT_EQ(Run().score, 0);
  EXPECT_EQ(Run().time, 60);
  EXPECT_NEAR(Run().distance, 0.0f, 0.1f);
}

TEST_F(RunTest, ThePoliceWakesOnceTwentyMetresBehindAtTheFirstStepAtEightyKilometresAnHour) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  EXPECT_FALSE(Police().gameObject()->activeSelf());
  Press(Pedal("btnThrottle"));
  float speedBefore = 0.0f;
  while (!Police().gameObject()->activeSelf()) {
    speedBefore = Car().CurrentSpeed();
    Steps(1);
  }
  EXPECT_LT(speedBefore, GameMgr::kHighSpeed);
  EXPECT_GE(Car().CurrentSpeed(), GameMgr::kHighSpeed);
  const engine::Vector3 start = GamePlay::Instance()->transform()->position();
  EXPECT_EQ(Police().transform()->position(),
            (engine::Vector3{start.x, start.y, Car().transform()->position().z - GamePlay::kPoliceBehind}));
  EXPECT_FLOAT_EQ(Police().speed, PoliceCar::kWakeSpeed);
  // From then on it drives by itself: never placed again, faster than it woke, passing the player.
  float z = Police().transform()->position().z;
  for (int i = 0; i < 200; ++i) {
    Steps(1);
    ASSERT_TRUE(Police().gameObject()->activeSelf());
    EXPECT_GT(Police().transform()->position().z, z);
    z = Police().transform()->position().z;
  }
  EXPECT_TRUE(
      RunUntil([] { return Police().transform()->position().z > Car().transform()->position().z + 10.0f; }, 20.0));
}

TEST_F(RunTest, NitroNeedsAReserveAndBurnsItTwiceAsFastAsItIsHeld) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  const float top = Car().MaxSpeed;
  const float reserve = Car().Fuel;

  // An empty reserve: no boost, and no refill while the button stays held.
  Car().Fuel = 0.0f;
  Press("btnFull");
  Frame();
  EXPECT_FALSE(Car().useFull);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
  Seconds(1.0);
  EXPECT_FLOAT_EQ(Car().Fuel, 0.0f);
  Release("btnFull");
  Seconds(1.0);
  EXPECT_NEAR(Car().Fuel, 0.1f, 0.01f);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);

  // A full reserve: 20 km/h more until release, the gauge showing the reserve.
  Car().Fuel = reserve;
  Press("btnFull");
  Frame();
  EXPECT_TRUE(Car().useFull);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top + 20.0f);
  EXPECT_TRUE(Car().flame->activeSelf());
  const float burning = Car().Fuel;
  Steps(10);
  EXPECT_NEAR(Car().Fuel, burning - 2.0f * 10 * 0.02f, 1e-4f);
  EXPECT_NEAR(GameViewPresenter::Instance()->view()->imgFull->fillAmount, Car().Fuel * 0.1f, 1e-5f);
  Release("btnFull");
  Frame();
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
  EXPECT_FALSE(Car().flame->activeSelf());

  // Half a second of reserve lasts a quarter of a second held, then the boost is given back.
  Car().Fuel = 0.5f;
  Press("btnFull");
  Frame();
  int steps = 0;
  while (Car().useFull && steps < 100) {
    Steps(1);
    ++steps;
  }
  EXPECT_NEAR(steps * 0.02, 0.25, 0.03);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
  Release("btnFull");
  Frame();
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
}

// Reserves of a step or two of burn run dry between the car's own burn and the run manager's, in
// whichever step the button is let go.
TEST_F(RunTest, TheNitroReserveStopsAtEmptyAndTheBoostLastsExactlyAsLongAsTheBurn) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  const float top = Car().MaxSpeed;
  const engine::Image* gauge = GameViewPresenter::Instance()->view()->imgFull.get();
  for (float reserve : {0.01f, 0.02f, 0.03f, 0.04f, 0.05f, 0.5f}) {
    for (int held : {1, 2, 3, 40}) {
      SCOPED_TRACE(testing::Message() << "reserve " << reserve << ", held " << held << " steps");
      Car().Fuel = reserve;
      Press("btnFull");
      float lowest = reserve;
      float lowestGauge = 1.0f;
      int boostAway = 0;  // steps whose top speed did not match the burn
      for (int step = 0; step < held; ++step) {
        Steps(1);
        lowest = std::min(lowest, Car().Fuel);
        lowestGauge = std::min(lowestGauge, gauge->fillAmount);
        if (Car().MaxSpeed != (Car().useFull ? top + GameMgr::kNitroBoost : top)) ++boostAway;
      }
      EXPECT_GE(lowest, 0.0f);
      if (held == 40) {
        EXPECT_EQ(Car().Fuel, 0.0f) << "held long enough, the reserve ends empty";
      }
      EXPECT_GE(lowestGauge, 0.0f);
      EXPECT_EQ(boostAway, 0);
      Release("btnFull");
      Frame();
      EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
      EXPECT_FALSE(Car().flame->activeSelf());
    }
  }
  // A second press while the nitro burns adds nothing more.
  Car().Fuel = 1.0f;
  GameViewPresenter::Instance()->Execute(ViewEvent::Full, true);
  GameViewPresenter::Instance()->Execute(ViewEvent::Full, true);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top + GameMgr::kNitroBoost);
  GameViewPresenter::Instance()->Execute(ViewEvent::Full, false);
  GameViewPresenter::Instance()->Execute(ViewEvent::Full, false);
  EXPECT_FLOAT_EQ(Car().MaxSpeed, top);
}

TEST_F(RunTest, TheCameraButtonCyclesThePositionsAndStoresEach) {
  SetManager::Instance()->CameraType(2);
  StartRun(0, Map::Type::One);
  EXPECT_EQ(Run().currentCameraParentIndex, 2);
  EXPECT_EQ(Run().tran, GamePlay::Instance()->CameraFollow3);
  for (int expected : {3, 0, 1, 2}) {
    Press("btnCamera");
    Frame();
    Release("btnCamera");
    Frame();
    EXPECT_EQ(Run().currentCameraParentIndex, expected);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Set::STR_CAMERA, -1), expected);
    EXPECT_EQ(Run().tran, Run().cameraParent[static_cast<size_t>(expected)]);
  }
  // The rig moves under the chosen anchor and eases into it.
  Seconds(1.0);
  EXPECT_EQ(Car().cameraContnier->parent(), Run().tran.get());
  EXPECT_LT(Car().cameraContnier->localPosition().magnitude(), 0.01f);
}

}  // namespace
}  // namespace roadtest
