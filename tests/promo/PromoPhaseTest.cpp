/*
 * Plays the real game screens with taps, keys and a staged crash, and checks what the promotion
 * side makes of them. The screens write the current phase to GameR::gameState, and the first test
 * samples it after each step to get one readable history. The other tests look at the overlay
 * object that outlives scene changes, the panel of more games, and the log lines left by the
 * GameManager facade.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "game/run/GameManager.h"
#include "game/screens/OverView.h"
#include "game/screens/ShareView.h"
#include "promo/GameR.h"
#include "promo/LoadLevelUnDestroyMaro.h"
#include "promo/MaroAds.h"
#include "promo/U3dCall.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/core/SDKConfig.h"
#include "tests/game/screens/GarageFixture.h"

namespace promotest {
namespace {

// The game as it runs, its screens reporting the phase to the promotion overlay.
class PromoPhaseTest : public garagetest::GarageTest {
 protected:
  // Reads the global phase at the moment of the call, so it belongs directly after the step it
  // describes; a note reads, for example, "run: GAMEPLAY".
  void Note(const std::string& step) { phases.push_back(step + ": " + std::string(GameStateMaroName(GameR::gameState))); }
  // A crash into a traffic car ahead, as the player car reports one.
  void Crash() {
    CarAI& hit = PlaceTraffic(2, 60.0f, 10.0f);
    Run().over = true;
    Run().CarCollisionOver(hit.gameObject());
  }

  std::vector<std::string> phases;
};

TEST_F(PromoPhaseTest, TheScreensTellTheOverlayThePhaseAsTheyShow) {
  Frame();
  Note("menu");
  Key(engine::Key::Escape);
  Note("quit dialog");
  Key(engine::Key::Escape);
  Note("stayed");
  ShareViewPresenter::Instance()->ShowPanelAndMore();
  Frame();
  Note("more games");
  TapNow("btnClose");
  StartRun(0, Map::Type::Two);
  Note("run");
  TapNow("btnPause");
  Note("pause");
  TapNow("btnResume");
  Note("resumed");
  Crash();
  Note("crashed");
  // The crash picture gets up to 3 s to appear before its cancel button is tapped. The phase was
  // noted before this wait because it changes with the crash itself, not with the picture.
  ASSERT_TRUE(RunUntil([] { return On(Over(), "imgCrashed"); }, 3.0));
  TapNow("btnCancel");
  Note("results");
  TapNow("btnRestart");
  // A restart takes some frames; the run can be ended by time only once the car control and the
  // input system exist again.
  ASSERT_TRUE(RunUntil([] { return GameMgr::Instance()->lineCarControl && InputSystem::inputSystem; }, 1.0));
  Note("restarted");
  Run().CarTimeOver();
  Note("timed out");
  TapNow("btnMenu");
  ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == "Garage"; }, 1.0));
  Frame();
  Note("back in the garage");
  // Comparing the whole history at once also catches a step whose phase was left over from the one
  // before.
  EXPECT_EQ(phases, (std::vector<std::string>{"menu: MENU", "quit dialog: EXIT", "stayed: MENU", "more games: MENU",
                                              "run: GAMEPLAY", "pause: PAUSE", "resumed: GAMEPLAY", "crashed: GAMEOVER",
                                              "results: GAMEOVER", "restarted: GAMEPLAY", "timed out: GAMEOVER",
                                              "back in the garage: MENU"}));
}

TEST_F(PromoPhaseTest, TheGarageHoldsOneOverlayForTheWholeRunWithItsPicturesAndThePackage) {
  Frame();
  const engine::GameObject* node = LoadLevelUnDestroyMaro::Kept();
  ASSERT_NE(node, nullptr);
  const MaroAds* overlay = MaroAds::maroAds();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(GameR::packageName, "com.torvane.lu");
  EXPECT_NE(overlay->gameImgTmp, nullptr);
  StartRun(0, Map::Type::One);
  engine::SceneManager::LoadScene("Garage");
  Frame();
  Frame();
  int overlays = 0;
  // Counts over all objects of the engine, because Kept() and maroAds() each return a single
  // pointer and would not reveal a second overlay.
  for (const engine::GameObject* o : engine::Engine::Current().Objects()) overlays += o->GetComponent<MaroAds>() ? 1 : 0;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(LoadLevelUnDestroyMaro::Kept(), node);
  EXPECT_EQ(MaroAds::maroAds(), overlay);
}

TEST_F(PromoPhaseTest, MoreGamesOpenTheSelfPromotionPanelWithoutItsExit) {
  Frame();
  U3dCall::ShowMoreGames();
  Frame();
  const ZentuSDK::SelfAds::MoreSelfAdsPanel* panel = ZentuSDK::SelfAds::SelfAdsMgr::Instance().moreSelfAdsPanel(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown());
  // The exit button stays in the panel's hierarchy and is merely inactive, so it must be found
  // first and then seen to be off.
  const engine::Transform* exit = panel->transform()->Find("ImgBg/BtnExit");
  ASSERT_NE(exit, nullptr);
  EXPECT_FALSE(exit->gameObject()->activeInHierarchy());
}

TEST_F(PromoPhaseTest, ThePlatformFacadeRatesSharesAndOpensStorePagesThroughTheBridge) {
  // The bridge names the app of the SDK configuration, here its test set.
  ZentuSDK::Config::SDKConfig::Instance().IsTest(true);
  Frame();
  GameManager::RateGame();
  GameManager::ShareOther();
  GameManager::OpenDownload("com.torvane.rally");
  // The configuration is shared through Instance(), so the test flag is dropped before anything is
  // compared.
  ZentuSDK::Config::SDKConfig::Reset();
  std::vector<std::string> said;
  for (const std::string& line : log) {
    if (line.starts_with("Rate: ") || line.starts_with("ShareOther:") || line.starts_with("Download: ")) said.push_back(line);
  }
  // Rating and sharing take the package from the configuration, while a download names the id it
  // was given.
  EXPECT_EQ(said, (std::vector<std::string>{"Rate: com.test.sdktools.test", "ShareOther:com.test.sdktools.test",
                                            "Download: com.torvane.rally"}));
}

}  // namespace
}  // namespace promotest
