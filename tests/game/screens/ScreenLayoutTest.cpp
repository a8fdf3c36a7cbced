#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/Map.h"
#include "game/run/GameMgr.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

using engine::Vector2;

// Every screen of both scenes, reached as a player reaches it, on the reference screen, a full-HD
// one, a squarer tablet and a long phone: each button a thumb can hit and inside the safe margin,
// so that nothing is cut off by the screen's edge or its rounded corners.
class ScreenLayoutTest : public GarageTest {
 protected:
  // A tap, or the back key, and the time the next screen takes to open.
  void Step(const std::string& step) {
    if (step == "Escape") {
      Key(engine::Key::Escape);
    } else {
      TapNow(step);
    }
    Seconds(0.5);
  }

  static void ExpectEveryButtonFits() {
    for (const Vector2 size : {Vector2{1280, 720}, Vector2{1920, 1080}, Vector2{1024, 768}, Vector2{2400, 1080}}) {
      engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
      // Reference units to pixels, as the canvases scale.
      const float k = std::sqrt(size.x / 1280.0f * size.y / 720.0f);
      for (const ViewMono* view : ViewMono::ShownViews()) {
        for (const auto& [name, button] : view->ButtonDict) {
          if (!button || !button->gameObject()->activeInHierarchy()) continue;
          SCOPED_TRACE(testing::Message() << size.x << "x" << size.y << ", " << view->ViewName() << " " << name);
          const engine::Rect r = button->rectTransform()->screenRect();
          EXPECT_GE(std::min(r.width, r.height), 72.0f * k - 0.01f) << "smaller than a thumb";
          EXPECT_GE(r.x, 24.0f * k - 0.01f);
          EXPECT_GE(r.y, 24.0f * k - 0.01f);
          EXPECT_LE(r.x + r.width, size.x - 24.0f * k + 0.01f);
          EXPECT_LE(r.y + r.height, size.y - 24.0f * k + 0.01f);
        }
      }
    }
    engine::Screen::SetSize(1280, 720);
  }
};

using Actions = std::vector<std::string>;

TEST_F(ScreenLayoutTest, EveryGarageScreenKeepsItsButtonsThumbSizedAndInsideTheSafeMargin) {
  const Actions garage = {"btnPlay", "btnSignClose"};
  const auto inGarage = [&](Actions more) {
    more.insert(more.begin(), garage.begin(), garage.end());
    return more;
  };
  const struct {
    const char* screen;
    Actions steps;  // controls tapped, or the back key
  } screens[] = {
      {"the menu", {}},
      {"the quit dialog", {"Escape"}},
      {"the settings window", {"btnSet"}},
      {"the daily rewards", {"btnPlay"}},
      {"the garage", garage},
      {"the upgrades", inGarage({"btnUp"})},
      {"the paints", inGarage({"btnColor"})},
      {"the bonus wheel", inGarage({"btnBonus"})},
      {"the best scores", inGarage({"btnRank"})},
      {"the roads", inGarage({"btnNext"})},
      {"the modes", inGarage({"btnNext", "btnNext"})},
      {"a car not bought", inGarage({"btnNextCar"})},  // last: the car shown stays chosen
  };
  for (const auto& s : screens) {
    SCOPED_TRACE(s.screen);
    engine::SceneManager::LoadScene("Garage");
    Frame();
    Frame();
    for (const std::string& step : s.steps) Step(step);
    ExpectEveryButtonFits();
  }
}

TEST_F(ScreenLayoutTest, EveryRunScreenKeepsItsButtonsThumbSizedAndInsideTheSafeMargin) {
  const struct {
    const char* screen;
    Actions steps;
  } pauses[] = {
      {"the pause screen", {"btnPause"}},
      {"its settings", {"btnPause", "btnShowSet"}},
      {"the restart confirmation", {"btnPause", "btnShowRestart"}},
  };
  for (const auto& s : pauses) {
    SCOPED_TRACE(s.screen);
    StartRun(0, Map::Type::Two);
    for (const std::string& step : s.steps) Step(step);
    ExpectEveryButtonFits();
  }
  {
    SCOPED_TRACE("the crash and the results");
    StartRun(0, Map::Type::Two);
    EmptyRoad();
    Run().over = true;
    Run().CarCollisionOver(PlaceTraffic(2, 60.0f, 10.0f).gameObject());
    ASSERT_TRUE(RunUntil([] { return Active(Over(), "imgCrashed"); }, 3.0));
    ExpectEveryButtonFits();
    Step("btnCancel");
    ASSERT_TRUE(Active(Over(), "imgOver"));
    ExpectEveryButtonFits();
  }
}

}  // namespace
}  // namespace garagetest
