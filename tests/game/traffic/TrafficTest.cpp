#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/progress/Set.h"
#include "game/traffic/SpawnCar.h"
#include "game/traffic/SpawnParent.h"
#include "game/traffic/SpawnTime.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

class TrafficTest : public RoadTest {
 protected:
  static std::vector<SpawnCar*> SpawnPoints() {
    std::vector<SpawnCar*> points;
    for (const auto& point : GamePlay::Instance()->spawnParent->spawnCars) points.push_back(point.get());
    return points;
  }
  // Every car in exactly one list, active on the road or waiting inactive.
  static void ExpectPoolIntact() {
    std::set<const CarAI*> seen;
    for (const auto& car : Pool().caraiActive) {
      EXPECT_TRUE(car->gameObject()->activeSelf());
      EXPECT_TRUE(seen.insert(car.get()).second);
    }
    for (const auto& car : Pool().caraiNoActive) {
      EXPECT_FALSE(car->gameObject()->activeSelf());
      EXPECT_TRUE(seen.insert(car.get()).second);
    }
    EXPECT_EQ(seen.size(), 2 * Pool().carai.size());
  }
};

TEST_F(TrafficTest, ThePoolHoldsTwoCarsPerTemplateAndEveryCarIsInExactlyOneList) {
  StartRun(0, Map::Type::Two);
  ExpectPoolIntact();
  EmptyRoad();
  EXPECT_EQ(Pool().caraiNoActive.size(), 16u);

  CarAI* taken = Pool().GetAICar();
  ASSERT_NE(taken, nullptr);
  EXPECT_TRUE(taken->gameObject()->activeSelf());
  EXPECT_EQ(Pool().caraiActive.back().get(), taken);
  ExpectPoolIntact();
  // Returning a car twice, or something that is no car of the pool, only switches it off.
  Pool().HideAICar(taken->gameObject());
  Pool().HideAICar(taken->gameObject());
  engine::GameObject* stranger = engine::GameObject::Create("Stranger");
  Pool().HideAICar(stranger);
  EXPECT_FALSE(stranger->activeSelf());
  EXPECT_EQ(Pool().caraiNoActive.back().get(), taken);
  ExpectPoolIntact();
}

TEST_F(TrafficTest, AtTheCapNoCarIsPlacedWhileTheSpawnPointsKeepDrawingNewWaits) {
  StartRun(0, Map::Type::One);
  Run().aiNum = 4;  // a cap the road reaches quickly; the pool itself can reach the game's 15
  ASSERT_TRUE(RunUntil([] { return static_cast<int>(Pool().caraiActive.size()) >= Run().aiNum; }, 60.0));
  EXPECT_EQ(static_cast<int>(Pool().caraiActive.size()), Run().aiNum);
  // Park the road: the player neither passes nor is passed, nothing leaves the removal volumes.
  std::vector<float> waits;
  for (SpawnCar* point : SpawnPoints()) {
    point->can = true;
    point->timer = point->restime + 1.0f;
    waits.push_back(point->restime);
  }
  Steps(1);
  EXPECT_EQ(static_cast<int>(Pool().caraiActive.size()), Run().aiNum);
  for (size_t i = 0; i < waits.size(); ++i) {
    EXPECT_NEAR(SpawnPoints()[i]->timer, 0.0f, 1e-6f);
    EXPECT_GE(SpawnPoints()[i]->restime, 2.0f);
    EXPECT_LE(SpawnPoints()[i]->restime, 5.0f);
  }
  ExpectPoolIntact();
}

TEST_F(TrafficTest, ALaneMouthWithACarInsideWaitsAndReopensOneToTwoSecondsAfterItLeaves) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  Run().aiNum = 15;
  SpawnCar* mouth = SpawnPoints()[3];
  for (SpawnCar* point : SpawnPoints()) point->SetEnabled(point == mouth);
  ASSERT_TRUE(RunUntil([] { return !Pool().caraiActive.empty(); }, 6.0));
  CarAI& first = *Pool().caraiActive.front();
  EXPECT_EQ(first.way, Way::Foure);
  EXPECT_FLOAT_EQ(first.transform()->position().x, LaneX(3));
  Steps(1);
  EXPECT_FALSE(mouth->can);
  // Held inside the mouth, it keeps the lane closed.
  for (int i = 0; i < 300; ++i) {
    first.transform()->SetPosition(mouth->transform()->position());
    Steps(1);
    ASSERT_EQ(Pool().caraiActive.size(), 1u);
  }
  Pool().HideAICar(first.gameObject());
  int reopened = -1;
  float wait = 0.0f;
  int steps = 0;
  for (; Pool().caraiActive.empty() && steps < 300; ++steps) {
    Steps(1);
    if (reopened < 0 && mouth->can) {
      reopened = steps;
      wait = mouth->restime;
    }
  }
  ASSERT_GE(reopened, 0);
  EXPECT_LE(reopened, 1);
  EXPECT_GE(wait, 1.0f);
  EXPECT_LE(wait, 2.0f);
  // The first attempt after the wait places the next car.
  EXPECT_NEAR(static_cast<float>(steps - reopened) * 0.02f, wait, 0.021f);
}

TEST_F(TrafficTest, WithThePoliceFlagNoTrafficCarEverChangesLanes) {
  StartRun(0, Map::Type::One);
  ASSERT_TRUE(Run().police);
  std::set<const CarAI*> checked;
  for (int second = 0; second < 40; ++second) {
    Seconds(1.0);
    for (const auto& car : Pool().caraiActive) {
      EXPECT_EQ(car->type, AIType::Vertical);
      EXPECT_FALSE(car->change);
      EXPECT_FLOAT_EQ(car->transform()->position().x, LaneX(static_cast<int>(car->way)));
      checked.insert(car.get());
    }
  }
  EXPECT_GT(checked.size(), 8u);
}

TEST_F(TrafficTest, InTwoWayTrafficTheLeftLanesComeTowardThePlayerAndEachSideChangesOnlyWithinItself) {
  StartRun(0, Map::Type::Two);
  EmptyRoad();
  const struct {
    int lane;
    float forward;  // z of the car's forward axis
    std::set<Way> side;
  } cases[] = {{0, -1.0f, {Way::One, Way::Two}}, {3, 1.0f, {Way::Three, Way::Foure}}};
  for (const auto& c : cases) {
    CarAI& car = PlaceTraffic(c.lane, 90.0f, 10.0f);
    EXPECT_NEAR(car.transform()->forward().z, c.forward, 1e-5f) << c.lane;
    car.type = AIType::Chanage;
    std::set<Way> chosen;
    for (int decision = 0; decision < 20; ++decision) {
      car.change = false;
      car.timer = 0.0f;
      car.restimer = 0.01f;
      Steps(1);
      ASSERT_NE(car.restimer, 0.01f) << "no lane decision";
      chosen.insert(car.way);
    }
    EXPECT_EQ(chosen, c.side) << c.lane;
    Pool().HideAICar(car.gameObject());
  }
}

TEST_F(TrafficTest, ALaneChangeDriftsAQuarterMetreASecondAndEndsNearTheLaneCentre) {
  StartRun(0, Map::Type::Timer);
  EmptyRoad();
  CarAI& car = PlaceTraffic(3, 80.0f, 12.0f);  // about as fast as the rolling player
  car.type = AIType::Chanage;
  car.change = true;
  car.temp = LaneX(2);
  car.restimer = 10000.0f;
  Steps(50);
  EXPECT_NEAR(car.transform()->position().x, LaneX(3) - 0.25f, 1e-3f);
  ASSERT_TRUE(RunUntil([&] { return !car.change; }, 20.0));
  EXPECT_NEAR(car.transform()->position().x, LaneX(2), CarAI::kLaneTolerance + 0.01f);
  EXPECT_GE(car.restimer, 3.0f);
  EXPECT_LE(car.restimer, 4.0f);
}

// A car changing from lane 3 into lane 2 meets a car beside it there: the one changing lanes is
// held off, the other keeps its line; once the way is clear the change ends in lane 2.
TEST_F(TrafficTest, ACarChangingLanesYieldsToACarBesideItThatKeepsItsLine) {
  StartRun(0, Map::Type::Two);
  EmptyRoad();
  const struct {
    const char* keeper;
    AIType type;
    bool change;  // left over from an earlier trip; it only counts for a car that changes lanes
  } cases[] = {{"keeping its lane", AIType::Vertical, false},
               {"done with its change", AIType::Chanage, false},
               {"keeping its lane with an old change", AIType::Vertical, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keeper);
    CarAI& keeper = PlaceTraffic(2, 60.0f, 12.0f);
    keeper.type = c.type;
    keeper.change = c.change;
    keeper.temp = LaneX(3);
    keeper.restimer = 10000.0f;
    CarAI& changer = PlaceTraffic(3, 60.0f, 12.0f);
    changer.type = AIType::Chanage;
    changer.change = true;
    changer.temp = LaneX(2);
    changer.restimer = 10000.0f;
    // Blind and held at one speed, side by side: only the touch acts between them.
    keeper.lm = 0;
    changer.lm = 0;
    bool touched = false;
    for (int step = 0; step < 750; ++step) {
      keeper.speed = 12.0f;
      changer.speed = 12.0f;
      Steps(1);
      const engine::Bounds held = keeper.GetComponent<engine::Collider>()->bounds();
      const engine::Bounds yielding = changer.GetComponent<engine::Collider>()->bounds();
      ASSERT_FLOAT_EQ(keeper.transform()->position().x, LaneX(2)) << "step " << step;
      ASSERT_GT(yielding.min().x, held.max().x - 0.05f) << "step " << step;
      touched = touched || yielding.min().x < held.max().x;
    }
    EXPECT_TRUE(touched);
    EXPECT_TRUE(changer.change);
    Pool().HideAICar(keeper.gameObject());
    ASSERT_TRUE(RunUntil([&] { return !changer.change; }, 20.0));
    EXPECT_NEAR(changer.transform()->position().x, LaneX(2), CarAI::kLaneTolerance + 0.01f);
    Pool().HideAICar(changer.gameObject());
  }
}

// The car is returned to the pool in the middle of a change toward lane `from`, and the spawn
// point of lane 2 places it again.
TEST_F(TrafficTest, AReusedCarFinishesAnOldLaneChangeOnlyTowardALaneOfItsOwnSide) {
  const struct {
    Map::Type type;
    int from;
    float drift;  // x moved in the first two seconds of the new trip
  } cases[] = {{Map::Type::Two, 1, 0.0f},   // across the centre line: the change is dropped
               {Map::Type::Two, 0, 0.0f},
               {Map::Type::Two, 3, 0.5f},   // the other lane of its own side: it goes on
               {Map::Type::Timer, 0, -0.5f}};  // one-way traffic: any lane
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "map type " << static_cast<int>(c.type) << ", change toward lane " << c.from);
    StartRun(0, c.type);
    EmptyRoad();
    CarAI& car = PlaceTraffic(c.from ^ 1, 60.0f, 12.0f);  // the neighbouring lane
    car.type = AIType::Chanage;
    car.change = true;
    car.temp = LaneX(c.from);
    car.restimer = 10000.0f;
    Steps(50);
    ASSERT_TRUE(car.change);
    Pool().HideAICar(car.gameObject());

    // The spawn point's placement, with the pool handing out this very car.
    while (Pool().caraiActive.empty() || Pool().caraiActive.back().get() != &car) {
      if (!Pool().caraiActive.empty()) Pool().HideAICar(Pool().caraiActive.back()->gameObject());
      ASSERT_NE(Pool().GetAICar(), nullptr);
    }
    const engine::Vector3 mouth{LaneX(2), 0.0f, Car().transform()->position().z + 60.0f};
    car.transform()->SetPositionAndRotation(mouth, engine::Quaternion::Identity());
    car.way = Way::Three;
    car.BeforeGetObject();
    car.type = AIType::Chanage;
    car.lm = 0;
    Steps(100);
    EXPECT_NEAR(car.transform()->position().x, LaneX(2) + c.drift, 1e-3f);
    EXPECT_EQ(car.way, Way::Three) << "no new lane decision yet";
    Run().StartGame();
    Frame();
  }
}

// Runs with the player rolling along its lane; every car is checked every frame.
TEST_F(TrafficTest, InTwoWayTrafficNoCarEverLeavesTheLanesOfItsSideOfTheRoad) {
  for (int map : {0, 1}) {
    for (uint64_t seed : {2u, 4u, 5u}) {
      SCOPED_TRACE(testing::Message() << "map " << map << ", seed " << seed);
      engine::Random::Seed(seed);
      StartRun(map, Map::Type::Two);
      int outside = 0;
      std::set<const CarAI*> seen;
      for (int frame = 0; frame < 240 * 60 && outside < 3; ++frame) {
        Frame();
        for (const auto& car : Pool().caraiActive) {
          const bool oncoming = car->transform()->forward().z < 0.0f;
          const float low = LaneX(oncoming ? 0 : 2) - CarAI::kLaneTolerance;
          const float high = LaneX(oncoming ? 1 : 3) + CarAI::kLaneTolerance;
          const float x = car->transform()->position().x;
          if (x < low || x > high) {
            ++outside;
            ADD_FAILURE() << car->gameObject()->name() << " at x " << x << " after " << frame / 60 << " s";
          }
          seen.insert(car.get());
        }
      }
      EXPECT_FALSE(Run().over);
      EXPECT_EQ(seen.size(), 2 * Pool().carai.size()) << "every car of the pool drove";
      Run().StartGame();
      Frame();
    }
  }
}

TEST_F(TrafficTest, ACarSlowsByFourMetresPerSecondSquaredWhileAnotherIsWithinTenMetresAhead) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  CarAI& ahead = PlaceTraffic(0, 60.0f, 15.0f, kShortCar);
  CarAI& behind = PlaceTraffic(0, 0.0f, 15.0f, kShortCar);
  // 4.5 m apart: beyond the reach of the front volume, within that of the probes.
  const float rear = ahead.GetComponent<engine::Collider>()->bounds().min().z;
  const float half = behind.GetComponent<engine::Collider>()->bounds().extents.z;
  behind.transform()->SetPosition({LaneX(0), 0.0f, rear - 4.5f - half});
  // Let both probe once.
  Steps(12);
  const float before = behind.speed;
  const float leader = ahead.speed;
  Steps(10);
  EXPECT_NEAR(behind.speed, before - 4.0f * 0.2f, 1e-4f);
  // The one ahead sees a car close behind and speeds up.
  EXPECT_NEAR(ahead.speed, leader + 4.0f * 0.2f, 1e-4f);
  EXPECT_TRUE(behind.minSpeed);
  EXPECT_TRUE(ahead.addSpeed);
}

TEST_F(TrafficTest, RemovalVolumesReturnCarsThatFallBehindThePlayer) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  Cruise(100.0f);
  CarAI& slow = PlaceTraffic(0, 20.0f, 8.0f);
  ASSERT_TRUE(RunUntil([&] { return !slow.gameObject()->activeSelf(); }, 10.0));
  const float behind = slow.transform()->position().z - Car().transform()->position().z;
  EXPECT_LT(behind, -20.0f);
  EXPECT_GT(behind, -36.0f);
  EXPECT_TRUE(Pool().caraiActive.empty());
  ExpectPoolIntact();
}

TEST_F(TrafficTest, PickupsAppearOnlyInTheTimedModeInALaneAheadEveryFiveSeconds) {
  for (Map::Type type : {Map::Type::One, Map::Type::Timer}) {
    StartRun(0, type);
    SpawnTime* spawner = GamePlay::Instance()->spawnParent->gameObject()->GetComponentInChildren<SpawnTime>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_EQ(spawner->enabled(), type == Map::Type::Timer);
    Seconds(6.0);
    const bool placed = spawner->go && spawner->go->activeSelf();
    EXPECT_EQ(placed, type == Map::Type::Timer);
    if (placed) {
      const engine::Vector3 p = spawner->go->transform()->position();
      EXPECT_TRUE(p.x == LaneX(0) || p.x == LaneX(1) || p.x == LaneX(2) || p.x == LaneX(3));
      EXPECT_GT(p.z, Car().transform()->position().z + 50.0f);
    }
    Run().StartGame();
    Frame();
  }
}

TEST_F(TrafficTest, TheRoadRingSendsTheOldestSegmentAheadAsThePlayerPassesEachMarker) {
  StartRun(0, Map::Type::One);
  RoadSetting& road = *RoadSetting::Instance();
  ASSERT_GE(road.roads.size(), 5u);
  const size_t count = road.roads.size();
  const float length = road.distance / static_cast<float>(count);
  EmptyRoad();
  Cruise(150.0f);
  for (size_t moved = 0; moved < 2 * count; ++moved) {
    const int next = road.currentRoad;
    const float z = road.roads[static_cast<size_t>(next)]->localPosition().z;
    ASSERT_TRUE(RunUntil([&] { return road.currentRoad != next; }, 10.0)) << moved;
    EXPECT_FLOAT_EQ(road.roads[static_cast<size_t>(next)]->localPosition().z, z + road.distance);
    // The segment sent ahead and the one before it are hidden; the player's own is not.
    EXPECT_FALSE(road.roads[static_cast<size_t>(next)]->gameObject()->activeSelf());
    EXPECT_FALSE(road.roads[(static_cast<size_t>(next) + count - 1) % count]->gameObject()->activeSelf());
    const float player = Car().transform()->position().z;
    EXPECT_LT(z + length, player) << "the segment left behind the player";
  }
  // The barriers kept the car on the road all along.
  EXPECT_LT(std::fabs(Car().transform()->position().x), 7.25f);
}

// A ring of four plain segments: no hiding, only the move.
TEST(RoadRing, FourSegmentsOnlyMoveTheNextOneAheadAndSixAlsoHideIt) {
  for (int count : {4, 6}) {
    engine::Engine engine;
    engine::GameObject* ring = engine::GameObject::Create("Road");
    auto* road = ring->AddComponent<RoadSetting>();
    road->distance = 100.0f * static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      engine::GameObject* segment = engine::GameObject::Create("Segment", ring->transform());
      segment->transform()->SetLocalPosition({0.0f, 0.0f, 100.0f * static_cast<float>(i)});
      road->roads.emplace_back(segment->transform());
    }
    road->SetNextRoad();
    EXPECT_FLOAT_EQ(road->roads[0]->localPosition().z, road->distance) << count;
    EXPECT_EQ(road->currentRoad, 1);
    int hidden = 0;
    for (const auto& segment : road->roads) hidden += segment->gameObject()->activeSelf() ? 0 : 1;
    EXPECT_EQ(hidden, count > 4 ? 2 : 0) << count;
    if (count > 4) {
      EXPECT_FALSE(road->roads[static_cast<size_t>(count - 1)]->gameObject()->activeSelf());
    }
    for (int i = 1; i < count; ++i) road->SetNextRoad();
    EXPECT_EQ(road->currentRoad, 0);
    // Toward negative z the segments move back.
    road->b = true;
    road->SetNextRoad();
    EXPECT_FLOAT_EQ(road->roads[0]->localPosition().z, 0.0f);
  }
}

class PoliceTest : public TrafficTest {
 protected:
  // Camera 1: the car drives exactly as fast as its speed says.
  void SeedPrefs() override { engine::PlayerPrefs::SetInt(Set::STR_CAMERA, 1); }
};

// A car far ahead in the lane, keeping pace with the player, blind to what is around it.
CarAI& Marker(int lane, float ahead, float speed) {
  CarAI& car = RoadTest::PlaceTraffic(lane, ahead, speed);
  car.lm = 0;
  return car;
}

TEST_F(PoliceTest, ThePoliceCatchesUpPassesAndThenLeadsTwoMetresPerSecondSlowerTowardThePlayer) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  Marker(1, 400.0f, 25.0f);  // lane 1 is the freest road ahead of the police
  Cruise(90.0f);
  ASSERT_TRUE(Police().gameObject()->activeSelf());
  ASSERT_TRUE(
      RunUntil([] { return Police().transform()->position().z > Car().transform()->position().z + 10.0f; }, 20.0));
  EXPECT_NEAR(Police().transform()->position().x, LaneX(1), 0.3f);
  const float offset = std::fabs(Police().transform()->position().x - Car().transform()->position().x);
  Seconds(4.0);
  // Leading: it eases toward 2 m/s below the player and toward the player's lane.
  const float player = Car().CurrentSpeed() * 0.277f;
  EXPECT_LT(Police().speed, player);
  EXPECT_GT(Police().speed, player - 2.5f);
  EXPECT_LT(std::fabs(Police().transform()->position().x - Car().transform()->position().x), offset - 0.5f);
  // Once it is no longer ahead, it accelerates at 5 m/s² again.
  const engine::Vector3 p = Police().transform()->position();
  Car().transform()->SetPosition({Car().transform()->position().x, 0.0f, p.z + 8.0f});
  Steps(1);
  const float chasing = Police().speed;
  Steps(10);
  EXPECT_NEAR(Police().speed, chasing + 5.0f * 0.2f, 1e-3f);
}

TEST_F(PoliceTest, OfEquallyFreeLanesThePoliceHeadsForTheLowerNumberedOne) {
  StartRun(0, Map::Type::One);
  EmptyRoad();
  CarAI& left = Marker(0, 300.0f, 25.0f);
  CarAI& right = Marker(3, 300.0f, 25.0f);
  // Rear faces level, so both lane probes measure the same distance.
  const float rear = left.GetComponent<engine::Collider>()->bounds().min().z;
  const float half = right.GetComponent<engine::Collider>()->bounds().extents.z;
  right.transform()->SetPosition({LaneX(3), 0.0f, rear + half});
  Cruise(90.0f);
  ASSERT_TRUE(Police().gameObject()->activeSelf());
  Steps(15);
  EXPECT_FLOAT_EQ(Police().hit[0].distance, Police().hit[3].distance);
  EXPECT_EQ(Police().hit[1].distance, 0.0f);  // nothing there counts as no free road at all
  EXPECT_EQ(Police().roadId, 0);
  EXPECT_FLOAT_EQ(Police().gotoRoad, LaneX(0));
}

}  // namespace
}  // namespace roadtest
