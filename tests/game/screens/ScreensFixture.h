#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Button.h"
#include "game/progress/Set.h"
#include "game/screens/GameView.h"
#include "game/screens/PauseView.h"
#include "tests/game/run/RoadFixture.h"

namespace screenstest {

// A road scene with its screens, as the player meets them, and every log line the game writes.
class ScreensTest : public roadtest::RoadTest {
 protected:
  void SetUp() override {
    RoadTest::SetUp();
    // Store pages and share sheets are logged, not opened.
    engine::Application::SetHeadless(true);
    lines = engine::Log::AddSink([this](engine::LogLevel, std::string_view text) { log.emplace_back(text); });
  }
  void TearDown() override {
    engine::Application::SetHeadless(false);
    engine::Log::RemoveSink(lines);
    RoadTest::TearDown();
  }

  static GameView& Hud() { return *GameViewPresenter::Instance()->view(); }
  static PauseView& Pause() { return *PauseViewPresenter::Instance()->view(); }
  static void UseScheme(int scheme) {
    SetManager::Instance()->ControlType(scheme);
    PauseViewPresenter::Instance()->SetDefController();
  }
  // A tap and the frames that carry it out: the finger goes down in one and up in the next.
  void TapNow(const std::string& control) {
    Tap(control);
    Frame();
    Frame();
  }
  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  int Count(const std::string& line) const { return static_cast<int>(std::count(log.begin(), log.end(), line)); }

  // A finger (touch-screen ids from 1) at the centre of a control of the view.
  static engine::Vector2 CentreOf(const ViewMono& view, const std::string& button) {
    const engine::Selectable* control = view.GetButton(button);
    EXPECT_NE(control, nullptr) << button;
    return control ? control->rectTransform()->screenCenter() : engine::Vector2{};
  }

  std::vector<std::string> log;
  int lines = 0;
};

}  // namespace screenstest
