/*
 * Runs the game's ad façade against a simulated ad network and checks what the player gets: coins
 * for a watched video, a continuation after an interstitial, and the self-promotion widgets and
 * panel. The fixture prepares settings, catalogue and coin receiver; a test then wakes the façade,
 * advances simulated time and reads the recorded events and unit states. Calls made before waking
 * are tested too, since the façade's functions are static and must work without an instance.
 */
#include "game/ads/Ads.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdsBench.h"
#include "promo/AdsIds.h"
#include "game/run/GameInterface.h"
#include "sdk/ads/SdkLoading.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "tests/sdk/ads/AdsFixture.h"

namespace {

using namespace ZentuSDK::SelfAds;
using Names = std::vector<std::string>;

// Counts what a rewarded video pays.
class CoinsReceiver final : public GameInterface {
 public:
  explicit CoinsReceiver(std::vector<int>& paid) : paid_(paid) {}
  void AddCoins(int coins) override { paid_.push_back(coins); }

 private:
  // Refers to the fixture's list and does not own it, so the receiver must be gone before the list
  // is.
  std::vector<int>& paid_;
};

// The façade in the first scene, over the SDK and the simulated ad network, with a one-game
// catalogue and a screen to place widgets on. The consent question was settled in an earlier launch.
class AdsTest : public ZentuSDK::Ad::test::AdsTest {
 protected:
  AdsTest() {
    // The catalogue is registered here, ahead of any Wake, because the SDK reads it as it starts.
    engine::Resources::Register(std::string(SelfAdsMgr::GameAdsXmlPath), [] {
      return std::make_shared<engine::TextAsset>(
          "<GamesConfig><Games><Game><Name>Lu Car Racing</Name><Pacakge>com.torvane.car.lu</Pacakge>"
          "<Weight>10</Weight></Game></Games></GamesConfig>");
    });
    engine::PlayerPrefs::SetInt("SureEU", 1);
    RecordSentEvents();
    GameInterface::SetInterface(std::make_unique<CoinsReceiver>(paid));
    engine::GameObject* canvas = engine::GameObject::Create("MenuCanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    screen = canvas->transform();
  }
  // The interface is global and its receiver refers to paid. Clearing it in the destructor body
  // destroys the receiver while paid still exists, and leaves nothing behind for the next test.
  ~AdsTest() override { GameInterface::SetInterface(nullptr); }

  static void Wake() { engine::GameObject::Create("Ads")->AddComponent<Ads>(); }

  engine::Transform* screen = nullptr;
  std::vector<int> paid;
};

TEST_F(AdsTest, BeforeTheFacadeWakesAVideoPaysAtOnceAndAnInterstitialGoesOnAtOnce) {
  int continued = 0;
  Ads::ShowReward();
  Ads::showAdMobInterstitial([&] { ++continued; });
  // No time has been advanced, so both the payment and the continuation must have happened inside
  // the calls themselves.
  EXPECT_EQ(paid, std::vector<int>{5000});
  EXPECT_EQ(continued, 1);
  EXPECT_TRUE(Logged("Ads: interstitial requested"));
}

TEST_F(AdsTest, TheFacadeStartsTheSDKOnceAndAGarageLoadedAgainFindsItRunning) {
  Wake();
  EXPECT_EQ(Ads::ads()->gameObject()->name(), "Ads");
  // A second component stands for the scene being loaded again. The log and the sent events must
  // each still show a single start.
  Wake();
  Advance(3.0);
  const auto lines = log.Lines();
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const auto& line) { return line.text == "InitSDK"; }), 1);
  const Names events = SentEvents();
  EXPECT_EQ(std::count(events.begin(), events.end(), "InitSDK"), 1);
  EXPECT_EQ(std::count(events.begin(), events.end(), "AD_LoadAds"), 1);
}

TEST_F(AdsTest, ARewardedVideoPaysFiveThousandOnceWhenItHasBeenWatched) {
  Wake();
  Ads::ShowReward();
  // Asking for the video pays nothing; the coins wait until it has been watched.
  EXPECT_TRUE(paid.empty());
  Advance(1.2);  // loaded and shown
  EXPECT_EQ(Unit(ZentuSDK::Ad::test::kRewardedUnit)["state"], "showing");
  Advance(6.0);  // watched to its end, then closed
  // Comparing the whole list checks the amount and also that it was paid only once.
  EXPECT_EQ(paid, std::vector<int>{5000});
}

TEST_F(AdsTest, WhileTheVideoDoesNotComeTheOverlaySaysNetworkError) {
  // The simulated network will never finish a load, so the request stays open and the overlay has
  // to report it.
  engine::Settings::Set("adnet.default.load", "never");
  Wake();
  Ads::ShowReward();
  Advance(5.5);
  ASSERT_NE(ZentuSDK::Ad::SdkLoading::Instance(), nullptr);
  EXPECT_EQ(ZentuSDK::Ad::SdkLoading::Instance()->text(), "Network Error");
}

TEST_F(AdsTest, ASecondInterstitialWithinTenSecondsShowsNothingAndGoesOnAtOnce) {
  Wake();
  Advance(4.0);  // the interstitial has loaded
  int continued = 0;
  Ads::showAdMobInterstitial([&] { ++continued; });
  // The continuation is expected while the ad is opening, within two frames, and not when it
  // closes.
  Frames(2);
  ASSERT_EQ(continued, 1) << "as the ad opened";
  Advance(7.0);  // closed, loaded again
  // By now another ad has loaded, so it is the ten-second gap that holds this one back. The
  // continuation runs inside the call, and the unit's show count stays at 1.
  Ads::showAdMobInterstitial([&] { ++continued; });
  EXPECT_EQ(continued, 2);
  EXPECT_EQ(Unit(ZentuSDK::Ad::test::kInterstitialUnit)["shows"], 1);
  const Names events = SentEvents();
  EXPECT_NE(std::find(events.begin(), events.end(), "AD_Interstitial_Show_AtCDtime_10"), events.end());
}

TEST_F(AdsTest, AnInterstitialWithNothingToDoAfterItShowsAndTheGameGoesOn) {
  Ads::showAdMobInterstitial(nullptr);  // before the façade wakes it goes on at once
  Wake();
  Advance(4.0);
  Ads::showAdMobInterstitial(nullptr);
  Advance(7.0);
  // Only the call after waking reached the ad unit; the earlier one showed nothing, and neither
  // needed a callback.
  EXPECT_EQ(Unit(ZentuSDK::Ad::test::kInterstitialUnit)["shows"], 1);
}

TEST_F(AdsTest, TheFacadesSelfPromotionCallsShowTheStudiosWidgetsAndPanel) {
  Wake();
  SelfAdsMgr* manager = SelfAdsMgr::Existing();
  ASSERT_NE(manager, nullptr) << "the catalogues are read as the SDK starts";
  EXPECT_EQ(manager->SelfAdsList().size(), 1u);

  Ads::ShowSelfAdIcon(AnchorPresets::BottomLeft, {174, 186}, screen, engine::Vector3::One(), 10.0f);
  Ads::ShowSelfAdBanner(screen, BannerPosition::CENTER, BannerSize::MediumRectangle, {0.5f, 0.5f, 0.5f}, 10.0f);
  Frames(1);
  // Shown lists the widgets in the order they were requested, icon first, which the index checks
  // below rely on.
  ASSERT_EQ(SdkSelfAds::Shown().size(), 2u);
  EXPECT_EQ(SdkSelfAds::Shown()[0]->kind(), SdkSelfAds::Kind::Icon);
  EXPECT_EQ(SdkSelfAds::Shown()[1]->bannerSize, BannerSize::MediumRectangle);
  for (const SdkSelfAds* widget : SdkSelfAds::Shown()) {
    EXPECT_EQ(widget->transform()->parent(), screen);
    // The catalogue has one game, so both widgets must promote it. A widget without an ad compares
    // as an empty string and fails the check instead of crashing the test.
    EXPECT_EQ(widget->selfAd() ? widget->selfAd()->Pacakge.value_or("") : "", "com.torvane.car.lu");
  }

  Ads::ShowMoreSelfAd(true, 10.0f);
  MoreSelfAdsPanel* panel = manager->moreSelfAdsPanel(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown());
  const engine::Transform* exit = panel->transform()->Find("ImgBg/BtnExit");
  ASSERT_NE(exit, nullptr);
  // Being active in the hierarchy needs every parent active as well, so this shows the button can
  // be seen and not merely that it is switched on.
  EXPECT_TRUE(exit->gameObject()->activeInHierarchy());
  const Names events = SentEvents();
  const auto at = std::find(events.begin(), events.end(), "InitSDK_InitSelfAds");
  ASSERT_NE(at, events.end());
  EXPECT_EQ(*std::next(at), "InitSDK_InitSelfAds_Success");
  // Keeping only the names with this prefix leaves out start-up and loading events, so the list
  // shows just the three calls in order.
  Names shows;
  for (const std::string& name : events) {
    if (name.starts_with("SelfAds_Show")) shows.push_back(name);
  }
  EXPECT_EQ(shows, (Names{"SelfAds_ShowSelfAdIcon", "SelfAds_ShowSelfAdBanner", "SelfAds_ShowMoreSelfAd"}));
}

TEST_F(AdsTest, TheBenchComponentsReadTheIdsAndOpenTheMoreGamesPanelWithItsWayOut) {
  engine::Settings::Set("adsIds.admobFullId", "ca-app-pub-1234567890123456/1234567890");
  engine::GameObject* bench = engine::GameObject::Create("Bench");
  // Inside a TEST_F body the plain name would find the framework's base class, so the leading
  // colons are needed.
  bench->AddComponent<::Test>();  // the game's, not the test framework's
  bench->AddComponent<TestSelfAds>();
  Frames(1);
  EXPECT_EQ(AdsIds::admobFullId, "ca-app-pub-1234567890123456/1234567890");
  EXPECT_EQ(AdsIds::admobBannerId, "");
  EXPECT_STREQ(AdsIds::game1, "com.torvane.car.lu");
  // No façade is woken here, so the manager exists only if the bench component brought it up.
  // Without one the panel is null and the assertion below stops the test.
  const MoreSelfAdsPanel* panel = SelfAdsMgr::Existing() ? SelfAdsMgr::Existing()->moreSelfAdsPanel(false) : nullptr;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->shown());
  EXPECT_TRUE(panel->transform()->Find("ImgBg/BtnExit")->gameObject()->activeInHierarchy());
}

}  // namespace
