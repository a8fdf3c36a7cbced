#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/Scenes.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "game/progress/Map.h"
#include "game/run/GameContext.h"
#include "game/run/GameMgr.h"
#include "game/run/GamePlay.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarControl.h"
#include "game/run/RunStarter.h"
#include "game/screens/GameInfoView.h"
#include "game/screens/OverView.h"
#include "game/screens/ViewMono.h"
#include "game/traffic/CarAI.h"
#include "game/traffic/PoliceCar.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/RoadSetting.h"
#include "game/traffic/SpawnParent.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/InterstitialManager.h"
#include "tests/support/TempDir.h"

namespace roadtest {

// The game as the runner builds it (engine, input, the UI, physics, HTTP, the ad network, silent
// audio, the content's scenes and a preference store of its own) on a 1280×720 screen, booted into
// the garage; a test starts runs and drives them frame by frame on the simulated clock. The player
// answered the consent question in an earlier launch, the ad network answers at once (an ad loads
// in the frame after it is asked for and is over, its reward earned, in the frame it opens), and
// the game has been up long enough for its first interstitial to load. Error log lines fail the
// test.
class RoadTest : public testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    const char* binaries = std::getenv("LU_TEST_BINARY_DIR");
    ASSERT_NE(binaries, nullptr) << "run the tests through ctest";
    ASSERT_TRUE(engine::AppFolders::Configure(folder.path().string(), std::string(binaries) + "/content"));
    engine::PlayerPrefs::Open(folder.file("prefs.db"));
    engine::PlayerPrefs::SetInt("SureEU", 1);
    for (const char* delay : {"latencySeconds", "impressionSeconds", "rewardSeconds", "closeSeconds"}) {
      engine::Settings::Set(std::string("adnet.default.") + delay, "0");
    }
    engine::Settings::Set("adnet.initSeconds", "0");
    SeedPrefs();
    engine::AudioResources::RegisterFolder("Audio");
    engine::Random::Seed(1);
    logSink = engine::Log::AddSink([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) errors.emplace_back(text);
    });
    engineInstance = std::make_unique<engine::Engine>();
    engine::Screen::SetSize(1280, 720);
    engineInstance->AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
    engineInstance->AddSystem<engine::UISystem>();
    engineInstance->AddSystem<engine::PhysicsWorld>();
    engineInstance->AddSystem<engine::NetSystem>();
    engineInstance->AddSystem<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Options{.headless = true});
    engineInstance->AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{.headless = true});
    AddSystems(*engineInstance);
    content::RegisterScenes();
    engineInstance->Boot(0);
    ASSERT_TRUE(RunUntil(
        [] {
          const ZentuSDK::Ad::AdMgr* ads = ZentuSDK::Ad::AdMgr::Existing();
          return ads && ads->InterstitialManager() && ads->InterstitialManager()->IsLoaded();
        },
        5.0));
  }

  void TearDown() override {
    engineInstance.reset();
    GameContext::DestroyManagers();
    engine::Log::RemoveSink(logSink);
    engine::PlayerPrefs::Close();
    engine::Settings::Clear();
    EXPECT_TRUE(errors.empty()) << "first error: " << errors.front();
  }

  // Preferences stored before the game starts, as a previous launch left them.
  virtual void SeedPrefs() {}
  // Systems the test needs beside input, physics and audio (the renderer, last).
  virtual void AddSystems(engine::Engine&) {}

 public:
  void Frame() { engineInstance->Frame(kFrame); }
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) Frame();
  }
  // Frames until `count` more physics steps have run.
  void Steps(int count) {
    const int64_t target = engine::Time::PhysicsStepCount() + count;
    while (engine::Time::PhysicsStepCount() < target) Frame();
  }
  // Frames until the condition holds; false after `seconds` of simulated time without it.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  // Loads the map in the mode, as the map screen does, and waits for the set-up of the run.
  void LoadRun(int map, Map::Type type) {
    std::string error;
    ASSERT_TRUE(RunStarter::LoadRun(map, type, error)) << error;
    // The scene loads at the end of the frame; until then the old run is still there.
    Frame();
    ASSERT_TRUE(RunUntil([] { return GameMgr::Instance()->lineCarControl && InputSystem::inputSystem; }, 1.0));
  }
  // The same, then through the countdown.
  void StartRun(int map, Map::Type type) {
    LoadRun(map, type);
    ASSERT_TRUE(RunUntil([] { return GameMgr::Instance()->start; }, 4.0));
  }

  static GameMgr& Run() { return *GameMgr::Instance(); }
  static LineCarControl& Car() { return *GameMgr::Instance()->lineCarControl; }
  static InputSystem& Input() { return *InputSystem::inputSystem; }
  static PoolW& Pool() { return *PoolW::Instance(); }
  static OverView& Over() { return *OverViewPresenter::Instance()->view(); }
  static GameInfoView& Info() { return *GameInfoViewPresenter::Instance()->view(); }
  static PoliceCar& Police() { return *GamePlay::Instance()->policeCar; }
  static float LaneX(int lane) { return RoadSetting::Instance()->roadWay[static_cast<size_t>(lane)]; }

  // A named text of a screen as the player reads it.
  static std::string Text(const ViewMono& view, const std::string& name) {
    const engine::Text* text = view.GetText(name);
    EXPECT_NE(text, nullptr) << name;
    return text ? text->text : std::string();
  }
  // Whether a named image of a screen is switched on.
  static bool On(const ViewMono& view, const std::string& name) {
    const engine::Image* image = view.GetImage(name);
    EXPECT_NE(image, nullptr) << name;
    return image && image->gameObject()->activeSelf();
  }
  // The pedal of the control scheme in use ("btnThrottle" gives "btnThrottleG" with tilt steering).
  static std::string Pedal(const std::string& pedal) {
    return pedal + (Input().accelInput ? "G" : Input().arrowInput ? "A" : "W");
  }

  // A control by name as a finger reaches it: visible, answering and not covered; else null, and
  // the test fails.
  static const engine::ControlActions* Reach(const std::string& control) {
    const engine::ControlActions* actions = engine::ControlDirectory::FindVisible(control);
    EXPECT_NE(actions, nullptr) << control << " is not on the screen";
    if (!actions) return nullptr;
    EXPECT_TRUE(!actions->interactable || actions->interactable()) << control << " does not answer";
    const std::string blocked = actions->blockedBy ? actions->blockedBy() : std::string();
    EXPECT_EQ(blocked, "") << control;
    return blocked.empty() ? actions : nullptr;
  }
  // A finger put down on a control, lifted, or both; like a player's, each acts in the next frame.
  static void Press(const std::string& control) {
    if (const engine::ControlActions* actions = Reach(control)) actions->press();
  }
  static void Release(const std::string& control) {
    if (const engine::ControlActions* actions = Reach(control)) actions->release();
  }
  static void Tap(const std::string& control) {
    if (const engine::ControlActions* actions = Reach(control)) actions->tap();
  }

  // No more traffic from the spawn points: the test places what it needs.
  static void EmptyRoad() {
    Run().aiNum = 0;
    while (!Pool().caraiActive.empty()) Pool().HideAICar(Pool().caraiActive.front()->gameObject());
  }
  // No longer than a van.
  static constexpr float kShortCar = 5.5f;

  // A traffic car from the pool (no longer than maxLength), keeping its lane, `ahead` metres in
  // front of the player's centre.
  static CarAI& PlaceTraffic(int lane, float ahead, float speed, float maxLength = 100.0f) {
    for (;;) {
      CarAI* car = Pool().GetAICar();
      const engine::Vector3 player = Car().transform()->position();
      car->transform()->SetPositionAndRotation({LaneX(lane), 0.0f, player.z + ahead}, engine::Quaternion::Identity());
      car->way = static_cast<Way>(lane);
      car->BeforeGetObject();
      car->type = AIType::Vertical;
      car->speed = speed;
      if (car->GetComponent<engine::Collider>()->bounds().size().z <= maxLength) return *car;
      Pool().HideAICar(car->gameObject());
    }
  }
  // Holds the player's car at a speed: the top speed is set to it and the throttle held.
  void Cruise(float kmh) {
    Car().MaxSpeed = kmh;
    Press(Pedal("btnThrottle"));
    ASSERT_TRUE(RunUntil([kmh] { return Car().CurrentSpeed() >= kmh - 0.01f; }, 30.0)) << Car().CurrentSpeed();
  }

 protected:
  TempDir folder;
  std::vector<std::string> errors;
  int logSink = 0;
  std::unique_ptr<engine::Engine> engineInstance;
};

}  // namespace roadtest
