/*
 * Plays runs with injected keys, pointer touches and window focus events, then checks what the
 * car, the input system and the screens make of them. Injected input is read by the frame that
 * follows, so an injection and a frame come in pairs, either inside the helpers or written out in
 * the test. Each test calls StartRun first: the car and the input system it reads exist once that
 * returns, with the countdown over. Expectations compare the live state of the run with the stored
 * settings and the time scale, which is 0 while the pause or results screen is up.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/progress/Set.h"
#include "game/run/DesktopControls.h"
#include "game/run/SoundManager.h"
#include "game/run/SteeringWheel.h"
#include "game/screens/GameView.h"
#include "game/screens/PauseView.h"
#include "tests/game/run/RoadFixture.h"

namespace roadtest {
namespace {

using engine::Key;

// Adds a keyboard to the road fixture. Its Tap(Key) hides the fixture's Tap for named on-screen
// controls, so inside these tests Tap means a key.
class DesktopControlsTest : public RoadTest {
 protected:
  // Keys take effect at the start of the next frame.
  void Hold(Key key) {
    engine::Input::InjectKey(key, true);
    Frame();
  }
  void Let(Key key) {
    engine::Input::InjectKey(key, false);
    Frame();
  }
  // Takes two frames, one that sees the key go down and one that sees it come up.
  void Tap(Key key) {
    Hold(key);
    Let(key);
  }
  // The scheme is stored first because SetDefController takes no argument and applies what the
  // settings hold. No frame runs here.
  void UseScheme(int scheme) {
    SetManager::Instance()->ControlType(scheme);
    PauseViewPresenter::Instance()->SetDefController();
  }
  // Searches the current engine's objects afresh on each call, so the result belongs to the scene
  // now loaded; with several matches the last one wins.
  static DesktopControls& Desk() {
    DesktopControls* found = nullptr;
    for (const engine::GameObject* o : engine::Engine::Current().Objects()) {
      if (auto* d = o->GetComponent<DesktopControls>()) found = d;
    }
    EXPECT_NE(found, nullptr);
    return *found;
  }
};

TEST_F(DesktopControlsTest, KeysPressWhatTheHudOffers) {
  StartRun(0, Map::Type::No);
  Hold(Key::W);
  EXPECT_EQ(Input().motorInput, 1.0f);
  Let(Key::W);
  EXPECT_EQ(Input().motorInput, 0.0f);

  Hold(Key::DownArrow);
  EXPECT_EQ(Input().handBrake, 1);
  EXPECT_TRUE(Car().rearLight->activeSelf());
  Let(Key::DownArrow);
  EXPECT_FALSE(Car().rearLight->activeSelf());

  // Read before the boost, so that releasing the key has to restore exactly this value and not
  // merely lower the speed.
  const float top = Car().MaxSpeed;
  Hold(Key::Space);
  EXPECT_TRUE(Run().useFull);
  EXPECT_EQ(Car().MaxSpeed, top + GameMgr::kNitroBoost);
  Let(Key::Space);
  EXPECT_EQ(Car().MaxSpeed, top);

  // Four camera positions in a ring: from index 3 the next is (3 + 1) % 4 = 0. The run's index and
  // the stored setting have to move together.
  const int camera = Run().currentCameraParentIndex;
  Tap(Key::C);
  EXPECT_EQ(Run().currentCameraParentIndex, (camera + 1) % 4);
  EXPECT_EQ(SetManager::Instance()->CameraType(), (camera + 1) % 4);

  Tap(Key::H);
  const SoundManager* sound = SoundManager::Instance();
  ASSERT_TRUE(sound->btnAudioSource && sound->btnAudioSource->clip());
  EXPECT_EQ(sound->btnAudioSource->clip()->name(), "Car_Horn2");

  // Comparing with the value found here lets the test pass whichever way the mirror setting
  // starts.
  const bool mirrors = SetManager::Instance()->UseMirrors();
  Tap(Key::M);
  EXPECT_NE(SetManager::Instance()->UseMirrors(), mirrors);
  EXPECT_EQ(Car().backCamera->activeSelf(), !mirrors);
}

TEST_F(DesktopControlsTest, SteeringKeysReachFullLockInAFifthOfASecondInEveryScheme) {
  StartRun(0, Map::Type::No);
  for (int scheme : {0, 1, 2}) {
    UseScheme(scheme);
    Hold(Key::D);
    // 15 frames, 16 with the one in Hold, where a fifth of a second needs 12, so the steer has to
    // be at its limit and stay there.
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Input().steerInput, 1.0f) << scheme;
    Let(Key::D);
    Hold(Key::A);
    Seconds(0.1);
    // Hold's frame and six more make seven; at 5/60 a frame that is at most about -0.58 from
    // straight. The looser bound leaves room for what remains of the right lock when A goes down.
    EXPECT_LT(Input().steerInput, -0.3f) << scheme;
    Let(Key::A);
    Seconds(1.0);
    EXPECT_NEAR(Input().steerInput, 0.0f, 0.05f) << scheme << ": the scheme has the steering back";
  }
}

TEST_F(DesktopControlsTest, EscapeOpensThePauseScreenAndResumesFromItWhileTheKeysPressNothing) {
  StartRun(0, Map::Type::No);
  Hold(Key::W);
  EXPECT_EQ(Input().motorInput, 1.0f);
  // Only Escape is pressed and released here. W stays down through the whole pause, which is what
  // the checks of motorInput before and after resuming depend on.
  Tap(Key::Escape);
  EXPECT_TRUE(PauseViewPresenter::Instance()->view()->PanelShown());
  EXPECT_FALSE(GameViewPresenter::Instance()->view()->PanelShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  EXPECT_EQ(Run().GameState(), GameState::PAUSE);
  EXPECT_EQ(Input().motorInput, 0.0f) << "the held key let go behind the pause screen";
  // Frames keep running during the pause, so an exact match of the position shows that the zero
  // time scale stops the car.
  const float z = Car().transform()->position().z;
  Seconds(1.0);
  EXPECT_EQ(Car().transform()->position().z, z) << "nothing moves while paused";
  EXPECT_EQ(Input().motorInput, 0.0f) << "and the keys press nothing";

  Tap(Key::Escape);
  EXPECT_FALSE(PauseViewPresenter::Instance()->view()->PanelShown());
  EXPECT_TRUE(GameViewPresenter::Instance()->view()->PanelShown());
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_EQ(Run().GameState(), GameState::PLAY);
  EXPECT_EQ(Input().motorInput, 1.0f) << "the key still held drives again";
  Let(Key::W);
}

TEST_F(DesktopControlsTest, EscapeIsNoResumeFromTheResultsItLeavesForTheGarage) {
  StartRun(0, Map::Type::Timer);
  // Ends the timed run directly instead of waiting for its clock. The time scale of 0 asserted
  // below is the same as in a pause, so Escape has to tell the two apart by something else.
  Run().CarTimeOver();
  Frame();
  ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
  Tap(Key::Escape);
  // The presenter may be gone once the garage has loaded, so a null one counts as a panel that is
  // not shown.
  EXPECT_FALSE(PauseViewPresenter::Instance() && PauseViewPresenter::Instance()->view()->PanelShown());
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Garage") << "the run did not resume";
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f) << "the garage's menu runs the game at full speed";
}

// A window of its own, drawn so that each frame is presented as on a desktop.
class WindowFocusTest : public DesktopControlsTest {
 protected:
  // Called by the fixture's SetUp before the engine boots. Drawing stays off until a test turns it
  // on, so the boot and the countdown run without it.
  void AddSystems(engine::Engine& e) override {
    std::string error;
    window = engine::Window::Open({.width = 640, .height = 360, .offscreen = true, .vsync = false}, error);
    ASSERT_NE(window, nullptr) << error;
    render = &e.AddSystem<engine::RenderSystem>(window.get());
    render->SetDrawing(false);
  }
  // The platform tells the window and the input layer that it gained or lost the focus (a lost
  // focus lets go of everything held); the next frame sees it.
  void Focus(bool gained) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    // The event carries the id of the window whose GL context is current, which is the one opened
    // in AddSystems.
    event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    window->HandleEvent(event);
    if (!gained) engine::InputDevices::Active()->state().QueueReleaseAll();
    Frame();
  }
  // Outlives the engine: TearDown resets the engine, and with it the render system that was given
  // this window's raw pointer, before the fixture's members are destroyed.
  std::unique_ptr<engine::Window> window;
  engine::RenderSystem* render = nullptr;
};

TEST_F(WindowFocusTest, LosingTheFocusOpensThePauseScreenAndFocusComingAndGoingKeepsItOpen) {
  StartRun(0, Map::Type::No);
  render->SetDrawing(true);
  Focus(false);
  EXPECT_TRUE(PauseViewPresenter::Instance()->view()->PanelShown());
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  // Gaining the focus must not resume, and the second loss must not act as a toggle the way Escape
  // does, which would close the panel.
  Focus(true);
  Focus(false);
  EXPECT_TRUE(PauseViewPresenter::Instance()->view()->PanelShown()) << "no resume without the player";
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(DesktopControlsTest, TheMouseTurnsTheOnScreenWheelAsAFinger) {
  StartRun(0, Map::Type::No);
  UseScheme(2);
  SteeringWheel& wheel = *Input().steeringWheel;
  const engine::Vector2 centre = wheel.centerPoint;
  // The finger goes down straight above the centre and then moves to its right at the same
  // distance, a quarter turn clockwise, hence 90 degrees.
  engine::Input::InjectPointer(engine::TouchPhase::Began, centre + engine::Vector2{0.0f, 100.0f});
  Frame();
  engine::Input::InjectPointer(engine::TouchPhase::Moved, centre + engine::Vector2{100.0f, 0.0f});
  Frame();
  EXPECT_NEAR(wheel.wheelAngle, 90.0f, 0.5f);
  EXPECT_TRUE(wheel.wheelBeingHeld);
  engine::Input::InjectPointer(engine::TouchPhase::Ended, centre + engine::Vector2{100.0f, 0.0f});
  Frame();
  EXPECT_FALSE(wheel.wheelBeingHeld);
  // Far from the wheel a finger takes no hold.
  engine::Input::InjectPointer(engine::TouchPhase::Began, centre + engine::Vector2{600.0f, 300.0f});
  Frame();
  EXPECT_FALSE(wheel.wheelBeingHeld);
}

TEST_F(DesktopControlsTest, VShowsTheSpectatorViewsInTurnAndThenTheCarsOwn) {
  StartRun(0, Map::Type::No);
  const engine::Camera* own = Car().cameraContnier->gameObject()->GetComponentInChildren<engine::Camera>();
  ASSERT_NE(own, nullptr);
  const auto& views = Desk().views;
  ASSERT_EQ(views.size(), 3u);
  // One tap more than there are views, to cover the wrap: with three views the taps show 1, 2, 3
  // and then 0, the car's own camera.
  for (size_t i = 0; i <= views.size(); ++i) {
    Tap(Key::V);
    const int shown = Desk().view();
    EXPECT_EQ(shown, static_cast<int>((i + 1) % (views.size() + 1)));
    EXPECT_EQ(own->enabled(), shown == 0);
    // View k is shown as number k + 1, since 0 stands for the car's camera. Checking them all
    // proves that the previous view was switched off.
    for (size_t k = 0; k < views.size(); ++k) EXPECT_EQ(views[k]->enabled(), shown == static_cast<int>(k) + 1);
  }
}

}  // namespace
}  // namespace roadtest
