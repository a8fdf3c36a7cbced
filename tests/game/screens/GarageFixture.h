#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progress/Car.h"
#include "game/progress/LocalClock.h"
#include "game/progress/Player.h"
#include "game/screens/CarsView.h"
#include "game/screens/MapView.h"
#include "game/screens/MenuView.h"
#include "game/screens/TipView.h"
#include "tests/game/screens/ScreensFixture.h"

namespace garagetest {

// The game booted into the garage scene with its screens, a finger and a keyboard to work them,
// and the local clock pinned where a test sets it.
class GarageTest : public screenstest::ScreensTest {
 public:
  void TearDown() override {
    LocalClock::SetSource({});
    ScreensTest::TearDown();
  }

  // The clock reads this from now on.
  static void ClockAt(LocalDateTime now) {
    LocalClock::SetSource([now] { return now; });
  }

  void Key(engine::Key key) {
    engine::Input::InjectKey(key, true);
    Frame();
    engine::Input::InjectKey(key, false);
    Frame();
  }
  // Through the menu into the garage, past the sign-in panel a fresh profile is offered.
  void EnterGarage() {
    Frame();
    TapNow("btnPlay");
    if (Garage().GetImage("imgSign")->gameObject()->activeSelf()) TapNow("btnSignClose");
  }

  static CarsView& Garage() { return *CarsViewPresenter::Instance()->view(); }
  static MapView& MapScreen() { return *MapViewPresenter::Instance()->view(); }
  static MenuView& Menu() { return *MenuViewPresenter::Instance()->view(); }
  static Player& Profile() { return PlayerManager::Instance()->player; }
  static std::string Text(const ViewMono& view, const std::string& key) {
    const engine::Text* text = view.GetText(key);
    return text ? text->text : "<no " + key + ">";
  }
  static bool Active(const ViewMono& view, const std::string& image) {
    const engine::Image* i = view.GetImage(image);
    return i && i->gameObject()->activeInHierarchy();
  }
  static bool ButtonShown(const ViewMono& view, const std::string& key) {
    const engine::Button* b = view.GetButton(key);
    return b && b->gameObject()->activeInHierarchy();
  }
  static std::string LastTip() { return TipViewPresenter::LastTip().value_or("<none>"); }
  static std::string Focused() {
    const engine::Selectable* s = engine::FocusNavigator::focus();
    return s ? s->gameObject()->name() : "<none>";
  }
};

}  // namespace garagetest
