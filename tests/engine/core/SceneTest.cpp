/*
 * Covers scene loading and the engine clock. The fixture registers two scenes as builder functions
 * and boots the first; tests request a load, run a frame so that it takes effect, and look at
 * which named objects exist. Objects marked as kept must come through loads, and copies built by a
 * later load must give way to them. The Clock tests use a bare engine and check how frame time
 * turns into real time, scaled time and physics steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/KeptAcrossLoads.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

class SceneTest : public testing::Test {
 protected:
  void SetUp() override {
    // Scenes are numbered in the order they are registered here: Garage is 0, which Boot loads,
    // and Play0 is 1.
    SceneManager::Register("Garage", [this] {
      ++garageBuilds;
      GameObject::Create("GarageFloor");
    });
    SceneManager::Register("Play0", [] { GameObject::Create("Road"); });
    engine.Boot(0);
  }
  // Looks through every object of the current engine, whichever scene it came from.
  static bool Has(const char* name) {
    for (GameObject* o : Engine::Current().Objects()) {
      if (o->name() == name) return true;
    }
    return false;
  }

  Engine engine;
  int garageBuilds = 0;
};

TEST_F(SceneTest, LoadTakesEffectAtTheEndOfTheFrame) {
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  SceneManager::LoadScene("Play0");
  // The request alone changes nothing: the old scene and its objects stay until the frame ends.
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
  EXPECT_TRUE(Has("GarageFloor"));
  engine.Frame(1.0 / 60);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Play0");
  EXPECT_FALSE(Has("GarageFloor"));
  EXPECT_TRUE(Has("Road"));
}

TEST_F(SceneTest, KeptObjectsSurviveLoadsWithTheirChildren) {
  GameObject* keeper = GameObject::Create("Keeper");
  GameObject* child = GameObject::Create("KeeperChild", keeper->transform());
  Object::DontDestroyOnLoad(child);  // keeps the whole hierarchy from its root
  SceneManager::LoadScene(1);
  engine.Frame(1.0 / 60);
  SceneManager::LoadScene("Garage");
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(Has("Keeper"));
  EXPECT_TRUE(Has("KeeperChild"));
  // Built once by Boot and once on the way back from Play0.
  EXPECT_EQ(garageBuilds, 2);
}

// Two families of kept objects, as a game has its music and its overlay.
class KeptMusic final : public KeptAcrossLoads<KeptMusic> {};
// Each class passes itself as the template argument, so each family has its own kept object and
// one cannot displace the other.
class KeptOverlay final : public KeptAcrossLoads<KeptOverlay> {};

TEST_F(SceneTest, AKeptObjectOutlivesLoadsAndTheCopyALaterLoadBringsRemovesItselfWithItsChildren) {
  SceneManager::Register("Menu", [] {
    for (const char* name : {"Music", "Overlay"}) {
      GameObject* kept = GameObject::Create(name);
      GameObject::Create(std::string(name) + "Child", kept->transform());
      if (std::string(name) == "Music") {
        kept->AddComponent<KeptMusic>();
      } else {
        kept->AddComponent<KeptOverlay>();
      }
    }
  });
  // Counts objects by name, so a copy that failed to remove itself shows up as 2.
  const auto count = [](const std::string& name) {
    int n = 0;
    for (GameObject* o : Engine::Current().Objects()) n += o->name() == name;
    return n;
  };
  SceneManager::LoadScene("Menu");
  engine.Frame(1.0 / 60);
  GameObject* music = KeptMusic::Kept();
  GameObject* overlay = KeptOverlay::Kept();
  ASSERT_NE(music, nullptr);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(music->name(), "Music");
  EXPECT_EQ(overlay->name(), "Overlay");
  // Goes to a scene without the kept objects, then twice to the one that builds them. The two Menu
  // loads each bring fresh copies that must leave, while the pointers from the first load stay
  // valid.
  for (const char* scene : {"Play0", "Menu", "Menu"}) {
    SCOPED_TRACE(scene);
    SceneManager::LoadScene(scene);
    engine.Frame(1.0 / 60);
    engine.Frame(1.0 / 60);  // a copy goes at the end of the frame it woke in
    EXPECT_EQ(KeptMusic::Kept(), music);
    EXPECT_EQ(KeptOverlay::Kept(), overlay);
    for (const char* name : {"Music", "MusicChild", "Overlay", "OverlayChild"}) EXPECT_EQ(count(name), 1) << name;
  }
}

TEST_F(SceneTest, ReloadingTheActiveSceneRebuildsIt) {
  const int handle = SceneManager::GetActiveScene().handle;
  SceneManager::LoadScene(SceneManager::GetActiveScene().name);
  engine.Frame(1.0 / 60);
  EXPECT_EQ(garageBuilds, 2);
  // Each load gets a new handle, so a reloaded scene can be told from its earlier self even though
  // the name is the same.
  EXPECT_NE(SceneManager::GetActiveScene().handle, handle);
  // Just the new floor remains; the old one went with the old scene.
  EXPECT_EQ(engine.objectCount(), 1);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored) {
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](LogLevel level, std::string_view text) {
    if (level == LogLevel::Error) errors.emplace_back(text);
  });
  SceneManager::LoadScene("Play9");
  SceneManager::LoadScene(7);
  engine.Frame(1.0 / 60);
  Log::RemoveSink(sink);
  EXPECT_EQ(SceneManager::GetActiveScene().name, "Garage");
  // One error for the unknown name and one for the index out of range.
  EXPECT_EQ(errors.size(), 2u);
}

TEST(Clock, FiveSecondsOfFramesMakeTwoHundredFiftyPhysicsSteps) {
  Engine engine;
  for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);
  // Five seconds at 0.02 s a step make 250 steps.
  EXPECT_EQ(Time::PhysicsStepCount(), 250);
  // Compared exactly on purpose: adding 1/60 as a double over and over would gather rounding
  // error, above all in the 216000 frames that follow.
  EXPECT_EQ(Time::RealtimeSinceStartup(), 5.0);
  EXPECT_EQ(Time::ElapsedTime(), 5.0);
  for (int i = 0; i < 60 * 60 * 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(Time::RealtimeSinceStartup(), 3605.0) << "no drift over an hour";
  EXPECT_EQ(Time::PhysicsStepCount(), 180250);
}

TEST(Clock, TimeScaleStopsPhysicsAndScaledTimeButNotRealTime) {
  Engine engine;
  engine.Frame(1.0 / 60);
  Time::SetTimeScale(0);
  // Counted after the first frame, so the check is that 60 frozen frames add no step.
  const int64_t steps = Time::PhysicsStepCount();
  for (int i = 0; i < 60; ++i) engine.Frame(1.0 / 60);
  EXPECT_EQ(Time::PhysicsStepCount(), steps);
  EXPECT_NEAR(Time::ElapsedTime(), 1.0 / 60, 1e-9);
  // Real time counts all 61 frames, while scaled time stays at the single frame before the freeze.
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 61.0 / 60, 1e-9);
  EXPECT_EQ(Time::DeltaTime(), 0.0f);
  EXPECT_NEAR(Time::UnscaledDeltaTime(), 1.0 / 60, 1e-7);

  Time::SetTimeScale(2);
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60);
  // Thirty frames are half a real second, which doubles to one scaled second on top of the first
  // frame.
  EXPECT_NEAR(Time::ElapsedTime(), 1.0 + 1.0 / 60, 1e-9);
}

TEST(Clock, PhysicsStepsSeeTheFixedStepAsDeltaTime) {
  struct Probe : Component {
    // Starting at -1, a value no frame gives, exposes a hook that never ran.
    float fixedDt = -1, frameDt = -1;
    void FixedUpdate() override { fixedDt = Time::DeltaTime(); }
    void Update() override { frameDt = Time::DeltaTime(); }
  };
  Engine engine;
  auto* probe = GameObject::Create("p")->AddComponent<Probe>();
  // Holds two steps of 0.02 s, with 0.01 s left over.
  engine.Frame(0.05);
  EXPECT_FLOAT_EQ(probe->fixedDt, 0.02f);
  EXPECT_FLOAT_EQ(probe->frameDt, 0.05f);
  EXPECT_EQ(Time::PhysicsStepCount(), 2);
}

TEST(Clock, LongFramesAreCutShort) {
  Engine engine;
  engine.Frame(5.0);
  // The frame counts as 1/3 s for physics, which holds 16 whole steps of 0.02 s. Real time still
  // moves on by the full 5 s.
  EXPECT_EQ(Time::PhysicsStepCount(), 16);  // a third of a second
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 5.0, 1e-9);
}

}  // namespace
