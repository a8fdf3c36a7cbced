/*
 * Drives the garage scene through its buttons and the Escape key, and checks which views are
 * shown, what the dialogs offer and what is paid. After a tap the whole list of shown view names
 * is compared, so a screen that stays open by mistake fails just like one that never opens. Tests
 * that begin on the menu run one frame first, and those about the garage go through EnterGarage.
 * Steps within a test build on each other: the screen one tap opens holds the button for the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UIAnimation.h"
#include "game/run/GameMgr.h"
#include "game/screens/ScoresView.h"
#include "game/screens/ShareView.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

// Keeps the order ViewMono reports, and the comparisons depend on it: a dialog over the menu has
// to come after "MenuView".
std::vector<std::string> Shown() {
  std::vector<std::string> names;
  for (const ViewMono* view : ViewMono::ShownViews()) names.emplace_back(view->ViewName());
  return names;
}

using Names = std::vector<std::string>;

class MenuTest : public GarageTest {};

TEST_F(MenuTest, TheSceneOpensOnTheMenuAndComingBackFromARunOpensTheGarage) {
  Frame();
  EXPECT_EQ(Shown(), Names{"MenuView"});
  EXPECT_EQ(Run().GameState(), GameState::HOME);
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

  TapNow("btnPlay");
  EXPECT_EQ(Shown(), Names{"CarsView"});
  EXPECT_EQ(Run().GameState(), GameState::CARSSELECT);
  // The daily rewards come up together with the garage, as part of the same view, and are closed
  // before the garage's own buttons are used.
  TapNow("btnSignClose");
  TapNow("btnNext");
  EXPECT_EQ(Shown(), Names{"MapView"});
  TapNow("btnNext");
  TapNow("btnPlay");
  ASSERT_TRUE(RunUntil([] { return GameMgr::Instance()->lineCarControl.get() != nullptr; }, 1.0));
  EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Play0");
  EXPECT_FALSE(Run().menuBack);

  engine::SceneManager::LoadScene("Garage");
  Frame();
  Frame();
  EXPECT_EQ(Shown(), Names{"CarsView"}) << "back from a run, the garage comes up directly";
  EXPECT_TRUE(Run().menuBack);
  TapNow("btnSignClose");
  TapNow("btnBack");
  EXPECT_EQ(Shown(), Names{"MenuView"});
}

TEST_F(MenuTest, TheSameTipTwiceInARowPlaysItsAnimationFromTheStartAgain) {
  EnterGarage();
  TapNow("btnNextCar");
  // The profile starts with 1000 coins, less than this car costs, so the purchase is refused and
  // the balance is still 1000 at the end.
  TapNow("btnBuyCar");
  ASSERT_EQ(LastTip(), "NOT Enough Coins");
  const TipView& tip = *TipViewPresenter::Instance()->view();
  const engine::UIAnimation* motion = tip.ViewObject->GetComponent<engine::UIAnimation>();
  ASSERT_NE(motion, nullptr);
  Seconds(1.0);
  // The animation has to be well past its start here, or the restart checked below could not be
  // told from one that never moved.
  EXPECT_GT(motion->time(), 0.9f);
  TapNow("btnBuyCar");
  EXPECT_LT(motion->time(), 0.1f) << "shown again, it starts over";
  EXPECT_EQ(Text(tip, "txtMessage"), "NOT Enough Coins");
  EXPECT_EQ(tip.background->color, tip.refusalColor);
  EXPECT_EQ(Profile().Coins(), 1000);
}

TEST_F(MenuTest, FreeCoinsInTheGaragePayFiveThousandAndSaySo) {
  EnterGarage();
  TapNow("btnGetFree");
  // 1000 coins at the start plus 5000 make 6000. The payment comes some frames after the tap, so
  // it is polled for.
  ASSERT_TRUE(RunUntil([] { return Profile().Coins() == 6000; }, 1.0)) << "paid once the video has played";
  EXPECT_EQ(engine::PlayerPrefs::GetInt("STR_COINS"), 6000);
  EXPECT_EQ(Text(Garage(), "txtPlayerCoin"), "6000");
  EXPECT_EQ(LastTip(), "Got 5000 Coins.");
  EXPECT_EQ(TipViewPresenter::Instance()->view()->background->color, TipViewPresenter::Instance()->view()->successColor);
}

TEST_F(MenuTest, TheBackKeyAsksToQuitOnTheMenuAndGoesBackOneScreenElsewhere) {
  Frame();
  Key(engine::Key::Escape);
  // The extra parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  ASSERT_EQ(Shown(), (Names{"MenuView", "ShareView"}));
  const ShareView& share = *ShareViewPresenter::Instance()->view();
  EXPECT_EQ(Text(share, "txtTitle"), "QUIT");
  EXPECT_TRUE(ButtonShown(share, "btnYes"));
  EXPECT_TRUE(ButtonShown(share, "btnNo"));
  EXPECT_EQ(Focused(), "btnYes");
  Key(engine::Key::Escape);
  EXPECT_EQ(Shown(), Names{"MenuView"}) << "the dialog's way back closes it";

  TapNow("btnPlay");
  TapNow("btnSignClose");
  Key(engine::Key::Escape);
  EXPECT_EQ(Shown(), Names{"MenuView"}) << "from the garage, back to the menu";

  Key(engine::Key::Escape);
  TapNow("btnYes");
  EXPECT_TRUE(engine::Engine::Current().quitRequested());
}

TEST_F(MenuTest, TheMoreFormOffersOnlyTheGames) {
  Frame();
  // The form shares its view with the quit dialog, so the Yes and No buttons shown there must be
  // hidden here.
  ShareViewPresenter::Instance()->ShowPanelAndMore();
  const ShareView& share = *ShareViewPresenter::Instance()->view();
  EXPECT_EQ(Text(share, "txtTitle"), "MORE");
  EXPECT_FALSE(ButtonShown(share, "btnYes"));
  EXPECT_FALSE(ButtonShown(share, "btnNo"));
  EXPECT_TRUE(ButtonShown(share, "btnLeft"));
  EXPECT_TRUE(ButtonShown(share, "btnRight"));
}

TEST_F(MenuTest, RanksAndAwardsShowTheBestScoreOfEachModeWhereNoServiceExists) {
  // Three different scores, with the highest in the last mode, so that swapped labels or a wrong
  // maximum show up.
  Profile().Score0(120);
  Profile().Score1(80);
  Profile().Score2(300);
  Frame();
  for (const char* button : {"btnRank", "btnLevel"}) {
    SCOPED_TRACE(button);
    TapNow(button);
    ASSERT_EQ(Shown(), (Names{"MenuView", "ScoresView"}));
    EXPECT_EQ(Count(std::string(button) == "btnRank"
                        ? "Leaderboards requested: best 300, type 1 (no leaderboard service on this platform)"
                        : "Achievements requested: best 120 (no achievements service on this platform)"),
              1);
    const ScoresView& scores = *ScoresViewPresenter::Instance()->view();
    EXPECT_EQ(Text(scores, "txtBest0"), "120");
    EXPECT_EQ(Text(scores, "txtBest1"), "80");
    EXPECT_EQ(Text(scores, "txtBest2"), "300");
    TapNow("btnClose");
    EXPECT_EQ(Shown(), Names{"MenuView"});
  }
}

}  // namespace
}  // namespace garagetest
