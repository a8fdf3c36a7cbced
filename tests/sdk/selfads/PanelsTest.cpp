/*
 * Drives the self-ads panels as a player would, through taps, rotations and passing time, and
 * checks what they show, report and leave behind. A test gets a SelfAdsMgr from Manager, with the
 * draws that pick the games, shows a panel through it and finds buttons by their path below the
 * panel. Reports to the caller gather in states, analytics names in the event list, and both are
 * cleared where only later ones matter. Several tests stop or slow the game's time, because the
 * panels run on real time and must give the time scale back.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioListener.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace ZentuSDK::SelfAds::test {
namespace {

using engine::GameObject;
using engine::Time;

// Four games on the line 0–40, ten units each: draw 10·i picks game i.
const std::vector<Game> kFour = {{"Game 0", "pkg.0", "10", "CarRacingIcon", "", "CarRacingImage", ""},
                                 {"Game 1", "pkg.1", "10", "RayShotIcon", "", "RayShotImage", ""},
                                 {"Game 2", "pkg.2", "10"},
                                 {"Game 3", "pkg.3", "10"}};

class PanelsTest : public SelfAdsTest {
 protected:
  // Gives each test the four games before it makes a manager; a test that needs another catalogue
  // sets it first thing in its body.
  PanelsTest() { SetLocalCatalogue(Catalogue(kFour)); }

  // Objects named so, alive and not on their way out.
  static int Count(const std::string& name) {
    int count = 0;
    // Objects already marked for destruction are left out, since they can still be in the engine's
    // list.
    for (const GameObject* o : engine::Engine::Current().Objects()) count += o->name() == name && !o->destroyPending();
    return count;
  }
  // A missing node counts as not visible, so a check that something is hidden also passes when the
  // node does not exist.
  static bool Visible(GameObject* node) { return node && node->activeInHierarchy(); }
  static std::string Text(engine::Component* from, std::string_view path) {
    GameObject* node = Find(from, path);
    // A missing node gives a text that no check expects, so the comparison fails without a null
    // pointer being followed. A node that is found must have a Text component.
    return node ? node->GetComponent<engine::Text>()->text : "<missing>";
  }
  void Rotate(bool portrait) { engine::Screen::SetSize(portrait ? 720 : 1280, portrait ? 1280 : 720); }

  FullSelfAdsPanel* ShowInterstitial(SelfAdsMgr& manager) {
    // The second argument is the refresh interval in seconds.
    manager.ShowFullSelfAds(Recorder(), 10.0f);
    // The argument false asks for the landscape panel, so these two helpers need a landscape
    // screen.
    return manager.fullSelfAdsPanel(false);
  }
  FullSelfAdsPanel* ShowRewarded(SelfAdsMgr& manager) {
    // The reward goes into the same list as the reported states, which makes its place among them
    // testable.
    manager.ShowRewardSelfAds(Recorder(), [this] { states.push_back("reward"); }, 10.0f);
    return manager.fullSelfAdsPanel(false);
  }
};

TEST_F(PanelsTest, EachPanelIsMadeOncePerOrientationAndARotationMakesTheOtherOnce) {
  SelfAdsMgr& manager = Manager({0});
  const struct {
    const char* what;
    std::function<void()> show;
    // Only looks up a panel that has been made: for an orientation not shown yet it gives null.
    std::function<engine::Component*(bool portrait)> cached;
    const char* canvasH;
    const char* canvasV;
  } cases[] = {
      {"more games", [&] { manager.ShowMoreSelfAd(true, 10.0f); }, [&](bool v) { return manager.moreSelfAdsPanel(v); },
       "MoreAdsCanvasH", "MoreAdsCanvasV"},
      {"full screen", [&] { manager.ShowFullSelfAds(nullptr, 10.0f); }, [&](bool v) { return manager.fullSelfAdsPanel(v); },
       "FullAdsCanvasH", "FullAdsCanvasV"},
      {"centred", [&] { manager.ShowFullCenterSelfAds(nullptr, 10.0f); },
       [&](bool v) { return manager.fullCenterSelfAdsPanel(v); }, "FullAdsCanvasH", "FullAdsCanvasV"},
  };
  // Keeps the count of the last case, taken after both kinds of panel that use this canvas name
  // have been shown.
  int fullCanvases = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The full-screen and the centred panel share their canvas names, so the centred case starts
    // with one canvas present. Checks therefore count from here.
    const int before = Count(c.canvasH);
    Rotate(false);
    c.show();
    engine::Component* landscape = c.cached(false);
    ASSERT_NE(landscape, nullptr);
    // Showing it again must bring back the same panel and add no canvas.
    c.show();
    EXPECT_EQ(c.cached(false), landscape);
    EXPECT_EQ(Count(c.canvasH), before + 1);
    EXPECT_EQ(c.cached(true), nullptr);

    Rotate(true);
    c.show();
    engine::Component* portrait = c.cached(true);
    ASSERT_NE(portrait, nullptr);
    EXPECT_NE(portrait, landscape);
    c.show();
    Rotate(false);
    c.show();
    EXPECT_EQ(c.cached(true), portrait);
    EXPECT_EQ(c.cached(false), landscape);
    // The landscape count taken at the start serves for portrait too, because each earlier case
    // left one canvas of either orientation: 0, 0 and then 1.
    EXPECT_EQ(Count(c.canvasV), before + 1);
    fullCanvases = Count("FullAdsCanvasH");
  }
  EXPECT_EQ(fullCanvases, 2) << "the centred panel has a full-ads canvas of its own";
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0) << "every template has the nodes its panel looks for";

  // The panels outlive the scene that showed them.
  engine::SceneManager::Register("Next", [] {});
  engine::Engine::Current().RequestSceneLoad(engine::Engine::Current().SceneIndex("Next"));
  // The scene change is only requested above; this frame carries it out.
  Frames(1);
  EXPECT_NE(manager.moreSelfAdsPanel(false), nullptr);
  EXPECT_NE(manager.fullSelfAdsPanel(true), nullptr);
}

TEST_F(PanelsTest, TheMoreGamesIconChangesEveryRefreshOfRealTimeWhilePausedAndTheTilesKeepTheirGames) {
  // In order of use: 0 and 10 fill the two tiles, 20 the first icon, and 30, 0 and 10 the three
  // refreshes.
  SelfAdsMgr& manager = Manager({0, 10, 20, 30, 0, 10});
  // Game time stands still, so a refresh that counted game time would never come.
  Time::SetTimeScale(0.0f);
  manager.ShowMoreSelfAd(false, 10.0f);
  MoreSelfAdsPanel* panel = manager.moreSelfAdsPanel(false);
  EXPECT_EQ(Package(panel->game1()), "pkg.0");
  EXPECT_EQ(Package(panel->game2()), "pkg.1");
  EXPECT_EQ(Package(panel->icon()), "pkg.2");

  std::vector<std::string> icons;
  for (int i = 0; i < 3; ++i) {
    // Looks just before and just after each ten-second mark. The icon is still pkg.2 at 9.9 s and
    // becomes pkg.3 at 10 s, then pkg.0 at 20 s and pkg.1 at 30 s.
    Advance(9.9);
    icons.push_back(Package(panel->icon()));
    Advance(0.1);
    icons.push_back(Package(panel->icon()));
  }
  EXPECT_EQ(icons, (std::vector<std::string>{"pkg.2", "pkg.3", "pkg.3", "pkg.0", "pkg.0", "pkg.1"}));
  EXPECT_EQ(Package(panel->game1()), "pkg.0");
  EXPECT_EQ(Package(panel->game2()), "pkg.1");
  EXPECT_FALSE(Visible(Find(panel, "ImgBg/BtnExit"))) << "the more-games panel offers no exit";
  EXPECT_TRUE(states.empty());
}

TEST_F(PanelsTest, TheMoreGamesPanelOpensTheStoreOfTheGameTappedAndItsCloseOnlyHidesIt) {
  SelfAdsMgr& manager = Manager({0, 10, 20});
  manager.ShowMoreSelfAd(false, 10.0f);
  MoreSelfAdsPanel* panel = manager.moreSelfAdsPanel(false);
  Frames(1);
  const struct {
    const char* button;
    const char* package;
  } cases[] = {{"ImgBg/BtnGame1", "pkg.0"}, {"ImgBg/BtnGame2", "pkg.1"}, {"BtnSelfAd", "pkg.2"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared for each button, so that the two expected names are those of this tap alone.
    Analytics::Analytics::EventList.clear();
    Tap(Find(panel, c.button));
    EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowMoreSelfAd_Click", std::string("Other_Download_") + c.package}));
    EXPECT_TRUE(Logged(engine::LogLevel::Info, std::string("Download: ") + c.package));
  }
  Analytics::Analytics::EventList.clear();
  Tap(Find(panel, "BtnClose"));
  EXPECT_FALSE(panel->shown());
  EXPECT_FALSE(panel->gameObject()->ParentObject()->activeSelf()) << "its canvas goes with it";
  EXPECT_TRUE(Events().empty());
  // Twenty seconds would hold two refreshes, and so two more draws, if the hidden panel went on.
  Advance(20.0);
  EXPECT_EQ(drawsMade, 3u) << "two tiles and one icon: the refresh stopped with the panel";
}

TEST_F(PanelsTest, TheExitButtonSilencesTheGameAndQuitsTwoSecondsOfRealTimeLaterEvenWhenPaused) {
  GameObject* camera = GameObject::Create("Camera");
  // The listener sits on the camera with the main tag, and the exit button is expected to switch
  // it off.
  camera->SetTag("MainCamera");
  camera->AddComponent<engine::Camera>();
  auto* ears = camera->AddComponent<engine::AudioListener>();
  SelfAdsMgr& manager = Manager({0});
  Time::SetTimeScale(0.0f);
  // The argument true asks for the exit button, which stays hidden when it is false.
  manager.ShowMoreSelfAd(true, 10.0f);
  MoreSelfAdsPanel* panel = manager.moreSelfAdsPanel(false);
  ASSERT_TRUE(Visible(Find(panel, "ImgBg/BtnExit")));

  Tap(Find(panel, "ImgBg/BtnExit"));
  EXPECT_FALSE(ears->enabled());
  // Closing the panel meanwhile does not keep the app.
  Tap(Find(panel, "BtnClose"));
  // The two advances add up to the two seconds; splitting them shows that the quit comes neither
  // early nor late.
  Advance(1.9);
  EXPECT_FALSE(engine.quitRequested());
  Advance(0.1);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(PanelsTest, AnInterstitialCountsFiveSecondsOfRealTimeWhateverTheTimeScale) {
  // The whole course is repeated with game time stopped, and the same figures must come out.
  for (const float scale : {1.0f, 0.0f}) {
    SCOPED_TRACE(scale);
    SelfAdsMgr& manager = Manager({0});
    Time::SetTimeScale(scale);
    FullSelfAdsPanel* panel = ShowInterstitial(manager);
    // The impression is reported by the showing itself, before any frame has run.
    EXPECT_EQ(states, std::vector<std::string>{"OnAdDidRecordImpression"});
    EXPECT_FALSE(panel->rewarded());
    EXPECT_EQ(panel->maxCountDown(), 5.0f);
    EXPECT_TRUE(Visible(Find(panel, "CloseDisable")));
    EXPECT_FALSE(Visible(Find(panel, "ImgConfirmWindow")));
    EXPECT_EQ(Time::TimeScale(), scale) << "an interstitial leaves the game's time alone";

    Frames(1);
    // The text drops the fraction: after one frame about 4.98 s are left, shown as 4.
    EXPECT_EQ(Text(panel, "ImgCountDown/TxtCountDown"), "4") << "5 s less one frame";
    EXPECT_TRUE(Visible(Find(panel, "CloseDisable")));
    Advance(0.1);
    EXPECT_FALSE(Visible(Find(panel, "CloseDisable"))) << "the close button is free 0.1 s after showing";
    // About 2.5 s have passed in all, so just under 2.5 s are left: the text says 2 and the ring
    // is half full.
    Advance(2.4);
    EXPECT_EQ(Text(panel, "ImgCountDown/TxtCountDown"), "2");
    EXPECT_NEAR(Find(panel, "ImgCountDown/ImgCountDownBg/ImgCountDown")->GetComponent<engine::Image>()->fillAmount, 0.5f, 0.01f);
    // About 4.3 s have passed; the remaining 0.7 s shows as 0 while the count-down is still
    // visible.
    Advance(1.8);
    EXPECT_EQ(Text(panel, "ImgCountDown/TxtCountDown"), "0") << "its last second";
    EXPECT_TRUE(Visible(Find(panel, "ImgCountDown")));
    Advance(0.8);
    EXPECT_FALSE(Visible(Find(panel, "ImgCountDown"))) << "gone once it ran out";
    EXPECT_TRUE(panel->shown()) << "the panel never closes by itself";
    EXPECT_EQ(Time::TimeScale(), scale);
    states.clear();
    // The next pass makes a new manager, so this one goes, and so does the panel's canvas, which
    // does not disappear with the manager. Destruction takes effect in the frame that follows.
    engine::Object::Destroy(manager.gameObject());
    engine::Object::Destroy(panel->gameObject()->ParentObject());
    Frames(1);
  }
}

TEST_F(PanelsTest, ClosingAnInterstitialReportsTheRewardOnlyAfterItsCountDown) {
  const struct {
    const char* what;
    double shownFor;
    std::vector<std::string> reports;
  } cases[] = {
      {"closed early", 3.0, {"OnAdDidRecordImpression", "OnAdClosed"}},
      {"closed after five seconds", 5.2, {"OnAdDidRecordImpression", "OnAdReward", "OnAdClosed"}},
  };
  // Both cases use one manager and so one panel, which also shows that a new showing starts its
  // count-down afresh.
  SelfAdsMgr& manager = Manager({0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    states.clear();
    FullSelfAdsPanel* panel = ShowInterstitial(manager);
    Advance(c.shownFor);
    Tap(Find(panel, "BtnClose"));
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(states, c.reports);
  }
}

TEST_F(PanelsTest, TheCloseButtonIsCoveredForItsFirstTenthOfASecond) {
  SelfAdsMgr& manager = Manager({0});
  FullSelfAdsPanel* panel = ShowInterstitial(manager);
  // No frame has run since the showing, so the cover is still in place.
  Tap(Find(panel, "BtnClose"));
  EXPECT_TRUE(panel->shown()) << "a tap that lands at once is caught by CloseDisable";
  Advance(0.1);
  Tap(Find(panel, "BtnClose"));
  EXPECT_FALSE(panel->shown());
}

TEST_F(PanelsTest, ARewardedAdStopsTheGameAndAsksBeforeItIsGivenUp) {
  SelfAdsMgr& manager = Manager({0});
  // A scale other than 1 is used so that a panel which simply set the time back to 1 would be
  // found out.
  Time::SetTimeScale(0.7f);
  FullSelfAdsPanel* panel = ShowRewarded(manager);
  EXPECT_TRUE(panel->rewarded());
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  // The length is drawn anew for each showing, so later checks are relative to it.
  const float length = panel->maxCountDown();

  Advance(3.0);
  Tap(Find(panel, "BtnClose"));
  EXPECT_TRUE(panel->confirming());
  const float left = panel->countDown();
  EXPECT_NEAR(left, length - 3.0f, 0.05f);
  Advance(2.0);
  // Exact equality is meant: not even one frame may be counted while the question is open.
  EXPECT_EQ(panel->countDown(), left) << "the count-down waits while the player decides";

  Tap(Find(panel, "ImgConfirmWindow/ImgBg/BtnResume"));
  EXPECT_FALSE(panel->confirming());
  Advance(1.0);
  EXPECT_NEAR(panel->countDown(), left - 1.0f, 0.05f) << "and goes on from where it was";

  // The panel's own close button only opens the question again; the button of the same name inside
  // the window gives the ad up.
  Tap(Find(panel, "BtnClose"));
  Tap(Find(panel, "ImgConfirmWindow/ImgBg/BtnClose"));
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(Time::TimeScale(), 0.7f);
  // Giving up early reports the close and no reward.
  EXPECT_EQ(states, (std::vector<std::string>{"OnAdDidRecordImpression", "OnAdClosed"}));
}

TEST_F(PanelsTest, ARewardedAdWatchedToTheEndPaysThenReportsTheRewardThenTheClose) {
  SelfAdsMgr& manager = Manager({0});
  FullSelfAdsPanel* panel = ShowRewarded(manager);
  // Goes slightly past the drawn length, whichever of the three it is.
  Advance(panel->maxCountDown() + 0.2);
  EXPECT_FALSE(Visible(Find(panel, "ImgCountDown")));
  EXPECT_TRUE(panel->shown());
  // The game stays stopped after the count-down, until the player closes the panel.
  EXPECT_EQ(Time::TimeScale(), 0.0f);
  Tap(Find(panel, "BtnClose"));
  EXPECT_FALSE(panel->confirming()) << "nothing to ask once it ran out";
  // The caller's reward callback comes first, then the reported reward, then the close.
  EXPECT_EQ(states, (std::vector<std::string>{"OnAdDidRecordImpression", "reward", "OnAdReward", "OnAdClosed"}));
  EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(PanelsTest, RewardedCountDownsAreFifteenTwentyOrThirtySecondsInTheirShares) {
  SelfAdsMgr& manager = Manager({0});
  // The same seed is given to the source below, so both yield the same sequence and the counts can
  // be compared exactly, not within a tolerance.
  manager.panelDraws().Seed(1);
  // One draw of 0 to 99 a showing: up to 14 counts down 15 s, up to 29 20 s, the rest 30 s.
  engine::RandomSource draws(1);
  std::map<float, int> expected;
  for (int i = 0; i < 1000; ++i) {
    const int r = draws.IntInclusive(0, 99);
    // The values 0 to 14 and 15 to 29 are fifteen each, so 15 s and 20 s have shares of 15 in 100
    // and 30 s has the other 70.
    ++expected[r <= 14 ? 15.0f : r <= 29 ? 20.0f : 30.0f];
  }
  std::map<float, int> lengths;
  for (int i = 0; i < 1000; ++i) {
    FullSelfAdsPanel* panel = ShowRewarded(manager);
    ++lengths[panel->maxCountDown()];
    // Ends the showing directly, without taps or waiting, so that the next one starts from a
    // hidden panel.
    panel->Hide();
  }
  EXPECT_EQ(lengths, expected);
}

TEST_F(PanelsTest, TheGamesTimeComesBackHoweverTheFullScreenPanelIsShownOverItself) {
  const struct {
    const char* what;
    std::function<void(SelfAdsMgr&)> second;
  } cases[] = {
      {"rewarded again", [this](SelfAdsMgr& m) { ShowRewarded(m); }},
      {"an interstitial over the rewarded ad", [this](SelfAdsMgr& m) { ShowInterstitial(m); }},
  };
  SelfAdsMgr& manager = Manager({0});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Time::SetTimeScale(0.5f);
    // This showing already sets the time scale to 0. If the second one remembered that 0 as the
    // game's scale, closing would leave the game stopped, and not at 0.5.
    ShowRewarded(manager);
    c.second(manager);
    FullSelfAdsPanel* panel = manager.fullSelfAdsPanel(false);
    // Waits until the close button is no longer covered.
    Advance(0.2);
    Tap(Find(panel, "BtnClose"));
    // Only the rewarded ad asks first; the interstitial has closed with the tap above.
    if (panel->confirming()) Tap(Find(panel, "ImgConfirmWindow/ImgBg/BtnClose"));
    EXPECT_FALSE(panel->shown());
    EXPECT_EQ(Time::TimeScale(), 0.5f);
  }
}

TEST_F(PanelsTest, TheFullScreenPanelsGamesOpenTheirStoreAndClicksAreReportedToTheCaller) {
  // The draws fill the slots in order, so the second button holds the game of draw 20, pkg.2.
  SelfAdsMgr& manager = Manager({10, 20, 30});
  FullSelfAdsPanel* panel = ShowInterstitial(manager);
  Advance(0.2);
  // Removes the impression reported by the showing, leaving the click alone.
  states.clear();
  Analytics::Analytics::EventList.clear();
  Tap(Find(panel, "ImgBg/BtnGame2"));
  EXPECT_EQ(states, std::vector<std::string>{"OnAdClick"});
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowSelfFullAd_Click", "Other_Download_pkg.2"}));
  // Opening a store does not close the ad.
  EXPECT_TRUE(panel->shown());
}

TEST_F(PanelsTest, TheCentredPanelShowsOneGameAndANewOneEveryRefresh) {
  SelfAdsMgr& manager = Manager({0, 10});
  manager.ShowFullCenterSelfAds(Recorder(), 10.0f);
  FullCenterSelfAdsPanel* panel = manager.fullCenterSelfAdsPanel(false);
  EXPECT_EQ(Package(panel->game()), "pkg.0");
  EXPECT_EQ(Text(panel, "BtnGame1/TxtName"), "Game 0");
  // The large picture and the icon have different widths, 640 and 256, so sprites put into each
  // other's place would be noticed.
  EXPECT_EQ(Find(panel, "BtnGame1/Img")->GetComponent<engine::Image>()->sprite->width(), 640);
  EXPECT_EQ(Find(panel, "BtnGame1/ImgIcon")->GetComponent<engine::Image>()->sprite->width(), 256);
  Advance(10.0);
  // The second draw, 10, picks Game 1 at the ten-second refresh.
  EXPECT_EQ(Text(panel, "BtnGame1/TxtName"), "Game 1");

  Analytics::Analytics::EventList.clear();
  Tap(Find(panel, "BtnGame1"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowSelfFullCenterAd_Click", "Other_Download_pkg.1"}));
  // The close button is a child of the game button. The final list holds one click, so this tap
  // counts as a close and not as another click on the game.
  Tap(Find(panel, "BtnGame1/BtnClose"));
  EXPECT_FALSE(panel->shown());
  EXPECT_EQ(states, (std::vector<std::string>{"OnAdDidRecordImpression", "OnAdClick", "OnAdClosed"}));
}

TEST_F(PanelsTest, APanelWithNoGameToShowLeavesItsSlotsEmpty) {
  // Replaces the four games of the fixture with an empty catalogue before the manager is made.
  SetLocalCatalogue(Catalogue({}));
  SelfAdsMgr& manager = Manager();
  manager.ShowFullCenterSelfAds(nullptr, 10.0f);
  FullCenterSelfAdsPanel* panel = manager.fullCenterSelfAdsPanel(false);
  // The image is switched off, not left showing whatever the template had.
  EXPECT_FALSE(Find(panel, "BtnGame1/Img")->GetComponent<engine::Image>()->enabled());
  EXPECT_FALSE(Find(panel, "BtnGame1/ImgIcon")->GetComponent<engine::Image>()->enabled());
  EXPECT_EQ(Text(panel, "BtnGame1/TxtName"), "");
  panel->Hide();

  // A tile without a game asks the store for an empty id.
  manager.ShowMoreSelfAd(false, 10.0f);
  MoreSelfAdsPanel* more = manager.moreSelfAdsPanel(false);
  EXPECT_FALSE(Find(more, "ImgBg/BtnGame1/Img")->GetComponent<engine::Image>()->enabled());
  Analytics::Analytics::EventList.clear();
  Tap(Find(more, "ImgBg/BtnGame1"));
  EXPECT_EQ(Events(), (std::vector<std::string>{"SelfAds_ShowMoreSelfAd_Click", "Other_Download_"}));
}

TEST_F(PanelsTest, ATemplateWithoutItsNodesIsLoggedAndTheRestStillWorks) {
  // Both templates are replaced before the manager loads them. The first has the panel node but
  // none of its children; the second has not even the panel node.
  engine::Resources::Register(std::string(SelfAdsMgr::MoreAdsCanvasPathH), [] {
    return std::make_shared<engine::Template>("Bare", [] {
      GameObject* canvas = GameObject::Create("Bare");
      canvas->AddComponent<engine::RectTransform>();
      canvas->AddComponent<engine::Canvas>();
      GameObject::Create("MoreSelfAdsPanelHorizontal", canvas->transform())->AddComponent<engine::RectTransform>();
      return canvas;
    });
  });
  engine::Resources::Register(std::string(SelfAdsMgr::FullAdsCanvasPathH), [] {
    return std::make_shared<engine::Template>("Empty", [] { return GameObject::Create("Empty"); });
  });
  SelfAdsMgr& manager = Manager({0});
  manager.ShowMoreSelfAd(true, 10.0f);
  ASSERT_NE(manager.moreSelfAdsPanel(false), nullptr);
  // Missing children cost the panel only their own function: it is still created and shown.
  EXPECT_TRUE(manager.moreSelfAdsPanel(false)->shown());
  for (const char* node : {"BtnSelfAd", "BtnGame1", "BtnGame2"}) {
    // One error for each missing node, naming the node and the panel.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, std::string("SelfAds: No ") + node + " In MoreSelfAdsPanel"), 1) << node;
  }
  manager.ShowFullSelfAds(nullptr, 10.0f);
  // Without its panel node the full-screen panel cannot be made, so the lookup gives null and the
  // show call above simply returns.
  EXPECT_EQ(manager.fullSelfAdsPanel(false), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "SelfAds: No FullSelfAdsPanelHorizontal In SelfAdsCanvas"), 1);
  EXPECT_EQ(Count("Empty"), 0) << "the useless canvas is not kept";
}

}  // namespace
}  // namespace ZentuSDK::SelfAds::test
