/*
 * Runs the overlay in a stepped engine and checks what it says it has drawn, opened and logged. A
 * typical test writes the cached list and pictures, creates the overlay, steps frames, and reads
 * stripDrawn, fullDrawn, bShowFullAds and preShowTime. The parsed list, the phase and the scale
 * are static, so they outlive an overlay; PromoTest resets the list and the phase before each
 * test, and a test that builds several overlays has to clear the list itself. Rectangles count
 * from the top left in screen pixels, and TapCentre takes them as they are.
 */
#include "promo/MaroAds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/StateReport.h"
#include "engine/core/Time.h"
#include "engine/render/Texture.h"
#include "promo/AdsTovi.h"
#include "promo/GameR.h"
#include "promo/LoadLevelUnDestroyMaro.h"
#include "promo/MaroCheck.h"
#include "promo/PromoReport.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

using GuiRect = MaroAds::GuiRect;

class MaroAdsTest : public PromoTest {
 protected:
  // Runs after PromoTest's constructor and so replaces the loopback address set there; a test that
  // needs the server calls PointAt again before its overlay exists.
  MaroAdsTest() { PointAt(""); }

  // The overlay with `list` as the cached list (its pictures, files already there).
  MaroAds& OverlayWith(const std::string& list) {
    // The list goes to disk before the overlay is created, and the one frame afterwards fills
    // stripDrawn. The reference belongs to the overlay's node and ends with it.
    WriteSdkFile("Tovi.wat", list);
    MaroAds& overlay = CreateOverlay();
    Frames(1);
    return overlay;
  }
  // A full-screen entry with a 200 × 100 picture.
  static std::string FullScreenAd(const std::string& package, const std::string& more = "") {
    // The picture is named after the package, so WriteFullScreenPicture with the same package
    // supplies it. `more` lands after the closing tag: it adds further entries, not elements of
    // this one.
    return Ad({{"adtype", "1"}, {"package", package}, {"filename", package + ".png"}}) + more;
  }
  void WriteFullScreenPicture(const std::string& package) { WriteSdkFile(package + ".png", Png(200, 100)); }
  static std::vector<std::string> Strip(const MaroAds& overlay) {
    std::vector<std::string> packages;
    for (const MaroAds::Drawn& d : overlay.stripDrawn) packages.push_back(d.package);
    return packages;
  }
  static double Now() { return engine::Time::ElapsedTime(); }
  // Frames until `seconds` of game time have passed.
  void Wait(double seconds) {
    // Loops on the game clock rather than on a frame count, so it ends at the first frame at or
    // past `until`, which can be up to one 0.25 s step late. Limits tested with it need more slack
    // than that.
    const double until = Now() + seconds;
    while (Now() < until) engine->Frame(0.25);
  }
};

// The scale is the width divided by 800: 1280 gives 1.6, so the button is 60 × 1.6 = 96. The close
// picture's height, 46 × 1.6 = 73.6, is expected as 73, which pins rounding down.
TEST_F(MaroAdsTest, TheDefaultAndClosePicturesTakeTheirSizeFromTheScreenWidth) {
  const struct {
    int width;
    float scale;
    int button;
    int closeWidth, closeHeight;
  } cases[] = {{800, 1.0f, 60, 45, 46}, {1600, 2.0f, 120, 90, 92}, {1280, 1.6f, 96, 72, 73}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    SetScreenWidth(c.width);
    MaroAds& overlay = CreateOverlay();
    EXPECT_EQ(MaroAds::xScale, c.scale);
    EXPECT_EQ(MaroAds::yScale, c.scale);
    ASSERT_NE(overlay.gameImgTmp, nullptr);
    EXPECT_EQ(overlay.gameImgTmp->width(), c.button);
    EXPECT_EQ(overlay.gameImgTmp->height(), c.button);
    EXPECT_EQ(overlay.gameCloseTmp->width(), c.closeWidth);
    EXPECT_EQ(overlay.gameCloseTmp->height(), c.closeHeight);
    // The frame after Destroy lets the engine deal with the removal before the next case creates
    // its overlay.
    engine::Object::Destroy(overlay.gameObject());
    Frames(1);
  }
}

// Each entry starts where the one before it ends plus the gap: 25 + 60 + 5 = 90, then 90 + 30 + 5
// = 125. At 1600 everything doubles, the gap too: 50 + 120 + 10 = 180. Entries without a filename
// get the default 60 × 60 picture, so a picture of another size in the middle shows that its own
// width is what counts.
TEST_F(MaroAdsTest, TheMenuStripStartsAt25x25AndRunsRightWithA5PixelGap) {
  WriteSdkFile("b.png", Png(30, 40));
  const std::string list = List("<ads>" + Ad({{"package", "com.a"}}) + Ad({{"package", "com.b"}, {"filename", "b.png"}}) +
                                Ad({{"package", "com.c"}}) + "</ads>");
  const struct {
    int width;
    std::vector<GuiRect> rects;
  } cases[] = {{800, {{25, 25, 60, 60}, {90, 25, 30, 40}, {125, 25, 60, 60}}},
               {1600, {{50, 50, 120, 120}, {180, 50, 60, 80}, {250, 50, 120, 120}}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    SetScreenWidth(c.width);
    // The parsed list is static and survives the overlay destroyed at the end of the previous
    // case; emptying it makes each case start from the cached file.
    AdsTovi::gameToviManager = {};
    MaroAds& overlay = OverlayWith(list);
    std::vector<GuiRect> rects;
    for (const MaroAds::Drawn& d : overlay.stripDrawn) rects.push_back(d.rect);
    EXPECT_EQ(rects, c.rects);
    EXPECT_EQ(overlay.space, 5.0f * MaroAds::xScale);
    engine::Object::Destroy(overlay.gameObject());
    Frames(1);
  }
}

// Here one overlay lives through the change of width, unlike the cases above. A single frame must
// renew the scale, the close picture, the default picture and the entry's own picture together, or
// the strip would mix sizes of two scales.
TEST_F(MaroAdsTest, AScreenOfAnotherWidthScalesTheOverlayAnew) {
  WriteSdkFile("b.png", Png(30, 40));
  MaroAds& overlay = OverlayWith(List("<ads>" + Ad({{"package", "com.a"}}) + Ad({{"package", "com.b"}, {"filename", "b.png"}}) + "</ads>"));
  ASSERT_EQ(overlay.stripDrawn.size(), 2u);
  EXPECT_EQ(overlay.stripDrawn[1].rect, (GuiRect{90, 25, 30, 40}));
  SetScreenWidth(1600);
  Frames(1);
  EXPECT_EQ(MaroAds::xScale, 2.0f);
  EXPECT_EQ(overlay.gameCloseTmp->width(), 90);
  ASSERT_EQ(overlay.stripDrawn.size(), 2u);
  EXPECT_EQ(overlay.stripDrawn[0].rect, (GuiRect{50, 50, 120, 120}));
  EXPECT_EQ(overlay.stripDrawn[1].rect, (GuiRect{180, 50, 60, 80}));
}

// NONE uses the store's place and flag, while PAUSE, GAMEPLAY and GAMEOVER share the play ones.
// Comparing the whole strip with one package also proves that the other entries stay out:
// StoreShow and ExitShow count as off when left out, and the entry of adtype 2 never appears
// although it is flagged for the menu and for play.
TEST_F(MaroAdsTest, EachPhaseHasItsStripPlaceAndShowsTheEntriesFlaggedForIt) {
  MaroAds& overlay = OverlayWith(List(
      "<MenuShowPos>1,2</MenuShowPos><StoreShowPos>3,4</StoreShowPos><PlayShowPos>5,6</PlayShowPos><ExitShowPos>7,8</ExitShowPos>"
      "<ads>" +
      Ad({{"package", "menu"}, {"MenuShow", "true"}, {"PlayShow", "false"}}) +
      Ad({{"package", "store"}, {"MenuShow", "false"}, {"StoreShow", "true"}, {"PlayShow", "false"}}) +
      Ad({{"package", "play"}, {"MenuShow", "false"}, {"PlayShow", "true"}}) +
      Ad({{"package", "exit"}, {"MenuShow", "false"}, {"PlayShow", "false"}, {"ExitShow", "true"}}) +
      Ad({{"package", "other"}, {"adtype", "2"}, {"MenuShow", "true"}, {"PlayShow", "true"}}) + "</ads>"));
  const struct {
    GameStateMaro state;
    float x, y;
    const char* shown;
  } cases[] = {{GameStateMaro::MENU, 1, 2, "menu"},      {GameStateMaro::NONE, 3, 4, "store"},
               {GameStateMaro::PAUSE, 5, 6, "play"},     {GameStateMaro::GAMEPLAY, 5, 6, "play"},
               {GameStateMaro::GAMEOVER, 5, 6, "play"},  {GameStateMaro::EXIT, 7, 8, "exit"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(GameStateMaroName(c.state));
    GameR::SetGameState(c.state);
    Frames(1);
    ASSERT_EQ(Strip(overlay), std::vector<std::string>{c.shown});
    EXPECT_EQ(overlay.stripDrawn[0].rect, (GuiRect{c.x, c.y, 60, 60}));
  }
}

TEST_F(MaroAdsTest, AFullScreenPictureOpensOnceThePhaseLeavesGameplayWithItsPictureNeverDuringIt) {
  GameR::SetGameState(GameStateMaro::GAMEPLAY);
  MaroAds& overlay = OverlayWith(List("<ads>" + FullScreenAd("com.full") + "</ads>"));
  // 120 frames are two seconds of game time, enough for a view that wrongly opens a little late to
  // be caught.
  Frames(120);
  EXPECT_FALSE(overlay.bShowFullAds) << "not while driving";
  EXPECT_TRUE(overlay.fullDrawn.empty());

  GameR::SetGameState(GameStateMaro::PAUSE);
  Frames(120);
  EXPECT_FALSE(overlay.bShowFullAds) << "not before its picture is there";

  WriteFullScreenPicture("com.full");
  // The picture was written straight to disk, so no download tells the overlay to look again;
  // without this flag it would not be noticed.
  AdsTovi::bUpdateImageToBtn = true;  // as a finished download raises it
  Frames(1);
  ASSERT_TRUE(overlay.bShowFullAds);
  // Opening stamps preShowTime and counts one showing, both in the same frame.
  EXPECT_DOUBLE_EQ(overlay.preShowTime, Now());
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[0].hasShowCount, 1);
  // Centred, its close button in its top-right corner.
  ASSERT_EQ(overlay.fullDrawn.size(), 1u);
  // On the 800 × 480 screen the picture sits at (800 − 200) / 2 = 300 and (480 − 100) / 2 = 190.
  // The close button's left edge is 300 + 200 − 45 = 455.
  EXPECT_EQ(overlay.fullDrawn[0].rect, (GuiRect{300, 190, 200, 100}));
  EXPECT_EQ(overlay.fullDrawn[0].close, (GuiRect{455, 190, 45, 46}));

  // Driving again hides it; it stays open for when the game stops.
  GameR::SetGameState(GameStateMaro::GAMEPLAY);
  Frames(1);
  EXPECT_TRUE(overlay.fullDrawn.empty());
  GameR::SetGameState(GameStateMaro::GAMEOVER);
  Frames(1);
  EXPECT_EQ(overlay.fullDrawn.size(), 1u);
  // Coming back after gameplay is the same opening, so it must not use up another showing.
  EXPECT_EQ(AdsTovi::gameToviManager.gameToviS[0].hasShowCount, 1);
}

TEST_F(MaroAdsTest, AFullScreenEntryOpensTwiceARunAtMostAndWaits180SecondsAfterClosing) {
  WriteFullScreenPicture("com.full");
  MaroAds& overlay = OverlayWith(List("<ads>" + FullScreenAd("com.full") + "</ads>"));
  // Refers into the static list, so it holds only while the list is not loaded again; nothing in
  // this test does that.
  const GameTovi& entry = AdsTovi::gameToviManager.gameToviS[0];
  ASSERT_TRUE(overlay.bShowFullAds) << "at once in the menu";

  // Far longer than the 180 s pause, to show that an open view neither times out nor counts again.
  Wait(400.0);
  EXPECT_TRUE(overlay.bShowFullAds) << "open until closed";
  EXPECT_EQ(entry.hasShowCount, 1);
  TapCentre(overlay.fullDrawn.at(0).close);
  ASSERT_FALSE(overlay.bShowFullAds);
  // Closing stamps preShowTime as opening does, and the pause runs from this later stamp. The tap
  // takes three frames, 0.05 s, hence the tolerance of 0.1 below.
  const double closed = overlay.preShowTime;
  EXPECT_NEAR(closed, Now(), 0.1);

  Wait(179.0);
  EXPECT_FALSE(overlay.bShowFullAds) << "180 s after closing, not sooner";
  // The two waits come to 180.5 s, so the limit falls within the second. The first stays short of
  // it even with a step's overrun.
  Wait(1.5);
  ASSERT_TRUE(overlay.bShowFullAds);
  EXPECT_GT(overlay.preShowTime - closed, 180.0);
  EXPECT_EQ(entry.hasShowCount, 2);
  TapCentre(overlay.fullDrawn.at(0).close);
  ASSERT_FALSE(overlay.bShowFullAds);

  // More than five pauses long, so only the count can keep the view closed. The entry sets no
  // showcount; two is what it gets without one.
  Wait(1000.0);
  EXPECT_FALSE(overlay.bShowFullAds) << "twice a run, however long the menu stays";
  EXPECT_EQ(entry.hasShowCount, 2);
}

TEST_F(MaroAdsTest, AnEntryOpensItsStorePageOrItsWebAddressInTheBrowser) {
  WriteFullScreenPicture("com.full");
  MaroAds& overlay = OverlayWith(List("<ads>" + Ad({{"package", "com.torvane.rally"}}) + Ad({{"package", "https://example.com/lu?a=1"}}) +
                                      Ad({{"package", "httpfoo"}}) + FullScreenAd("com.full") + "</ads>"));
  const struct {
    const char* what;
    // A function rather than a rectangle, because the drawn lists are refilled as frames run and
    // the place has to be read just before the tap.
    std::function<GuiRect()> where;
    std::vector<std::string> lines;
  } cases[] = {
      {"a store package", [&] { return overlay.stripDrawn.at(0).rect; },
       {"Download: com.torvane.rally", "OpenURL: https://play.google.com/store/apps/details?id=com.torvane.rally"}},
      {"a web address", [&] { return overlay.stripDrawn.at(1).rect; }, {"OpenURL: https://example.com/lu?a=1"}},
      {"\"http\" and no address", [&] { return overlay.stripDrawn.at(2).rect; }, {"OpenURL: refused \"httpfoo\""}},
      {"the full-screen picture", [&] { return overlay.fullDrawn.at(0).rect; },
       {"Download: com.full", "OpenURL: https://play.google.com/store/apps/details?id=com.full"}},
  };
  // The full-screen view is open over the strip; the strip's cases come once it is closed.
  ASSERT_TRUE(overlay.bShowFullAds);
  // Closing the view after the first case starts its 180 s pause, and the remaining taps take only
  // a few frames, so it does not open again over the strip.
  for (const auto& c : {cases[3], cases[0], cases[1], cases[2]}) {
    SCOPED_TRACE(c.what);
    const size_t before = log.Lines().size();
    TapCentre(c.where());
    const std::vector<std::string> said = LinesAfter(before, engine::LogLevel::Info, {"Download: ", "OpenURL: "});
    const std::vector<std::string> refused = LinesAfter(before, engine::LogLevel::Error, {"OpenURL: "});
    // A refusal is logged as an error and the other outcomes as information, so the refused lines
    // stand in for the rest when there are any. "httpfoo" begins like an address and is therefore
    // not looked up as a store package.
    EXPECT_EQ(refused.empty() ? said : refused, c.lines);
    if (overlay.bShowFullAds) {
      // A tap on the picture leaves the view open; its close button closes it.
      TapCentre(overlay.fullDrawn.at(0).close);
      ASSERT_FALSE(overlay.bShowFullAds);
    }
  }
  ExpectErrors();  // the refused address
}

// The strip's entry, centred at (55, 55), lies well outside the picture at (300, 190), so it is
// the open view as a whole that holds back the tap, not the picture covering the entry. A tap
// beside the picture does not close the view either.
TEST_F(MaroAdsTest, WhileTheFullScreenViewIsOpenTheStripUnderItTakesNoTap) {
  WriteFullScreenPicture("com.full");
  MaroAds& overlay = OverlayWith(List("<ads>" + Ad({{"package", "com.strip"}}) + FullScreenAd("com.full") + "</ads>"));
  ASSERT_TRUE(overlay.bShowFullAds);
  TapCentre(overlay.stripDrawn.at(0).rect);
  EXPECT_FALSE(Logged(engine::LogLevel::Info, "Download: com.strip"));
  EXPECT_TRUE(overlay.bShowFullAds);
}

TEST_F(MaroAdsTest, LoadingTheOverlaysSceneAgainKeepsOneNodeAndOneRequest) {
  PointAt(server.Url(""));
  Serve(Answer(List("<id>1</id>")));
  // Every load of this scene builds a complete second node, and only the first may remain. The
  // close picture is left out on purpose, which makes each overlay that really starts log one
  // error.
  engine::SceneManager::Register("Promo", [] {
    engine::GameObject* node = engine::GameObject::Create("MaroAds");
    node->AddComponent<LoadLevelUnDestroyMaro>();
    node->AddComponent<MaroAds>()->gameImg = std::make_shared<engine::Texture2D>(2, 2);
    node->AddComponent<MaroCheck>();
  });
  engine::SceneManager::Register("Other", [] {});
  engine->Boot(0);
  Frames(1);
  const engine::GameObject* kept = LoadLevelUnDestroyMaro::Kept();
  ASSERT_NE(kept, nullptr);
  const MaroAds* overlay = MaroAds::maroAds();
  // Covers a scene that has no overlay, a return to the overlay's scene, and that scene loaded
  // over itself.
  for (const char* scene : {"Other", "Promo", "Promo"}) {
    SCOPED_TRACE(scene);
    engine::SceneManager::LoadScene(scene);
    Frames(2);
    int nodes = 0;
    for (const engine::GameObject* o : engine->Objects()) nodes += o->GetComponent<MaroAds>() ? 1 : 0;
    EXPECT_EQ(nodes, 1);
    EXPECT_EQ(LoadLevelUnDestroyMaro::Kept(), kept);
    EXPECT_EQ(MaroAds::maroAds(), overlay);
  }
  AwaitAnswer();
  // Gives a second request, if one were made, time to reach the server before the count.
  Frames(10);
  EXPECT_EQ(Posts().size(), 1u);
  ExpectErrors();  // the scene gave the overlay no close picture
  // One error for three loads of the scene: the discarded copies must go before they start up.
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "MaroAds: the scene gives the overlay no picture"), 1);
}

// The package name "test" counts as not set. Each complaint comes once per node and in a fixed
// order, since whole lists of lines are compared.
TEST_F(MaroAdsTest, TheChecksSayWhatTheGameLeftUnset) {
  const struct {
    const char* what;
    std::string package;
    bool interfaceSet;
    std::vector<std::string> errors;
  } cases[] = {{"all set", "com.torvane.lu", true, {}},
               {"no package", "test", true, {"Package Name Not Set"}},
               {"no interface", "com.torvane.lu", false, {"GameInterface Not Set"}},
               {"neither", "test", false, {"Package Name Not Set", "GameInterface Not Set"}}};
  ExpectErrors();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameR::SetPackage(c.package);
    // The flag is captured by value because the function is static and stays set after this loop
    // and its table are gone.
    MaroCheck::gameInterfaceSet = [set = c.interfaceSet] { return set; };
    const size_t before = log.Lines().size();
    engine::GameObject* node = engine::GameObject::Create("check");
    node->AddComponent<MaroCheck>();
    node->SetActive(false);
    node->SetActive(true);  // only when first enabled
    EXPECT_EQ(LinesAfter(before, engine::LogLevel::Error), c.errors);
  }
}

// Entry a leaves its type and b its MenuShow to the defaults, 0 and true. Entry b is flagged with
// "TRUE", so the case of the letters must not matter. It has no picture, so it is never shown and
// its count stays 0.
TEST_F(MaroAdsTest, TheReportShowsTheListThePlacesTheStripAndThePhase) {
  PromoReport::Install();
  WriteSdkFile("a.png", Png(30, 20));
  MaroAds& overlay = OverlayWith(List("<id>5</id><PlayShowPos>0,300</PlayShowPos><ads>" +
                                      Ad({{"package", "com.a"}, {"name", "A"}, {"filename", "a.png"}, {"img", "http://x/a.png"}}) +
                                      Ad({{"package", "com.b"}, {"adtype", "1"}, {"showcount", "3"}, {"ExitShow", "TRUE"}}) +
                                      "</ads>"));
  GameR::SetGameState(GameStateMaro::PAUSE);
  Frames(1);
  const nlohmann::json promo = engine::StateReport::Build()["promo"];
  // Still the value the fixture sets, as the list came from the cached file and no answer has
  // arrived.
  EXPECT_EQ(promo["ret"], -1);
  EXPECT_EQ(promo["id"], 5);
  EXPECT_EQ(promo["phase"], "PAUSE");
  EXPECT_EQ(promo["positions"]["play"], nlohmann::json::parse("[0.0, 300.0]"));
  EXPECT_EQ(promo["positions"]["menu"], nlohmann::json::parse("[25.0, 25.0]"));
  ASSERT_EQ(promo["entries"].size(), 2u);
  const nlohmann::json& a = promo["entries"][0];
  EXPECT_EQ(a["package"], "com.a");
  EXPECT_EQ(a["adtype"], 0);
  EXPECT_EQ(a["picture"], true);
  EXPECT_EQ(a["pictureSize"], nlohmann::json::parse("[30, 20]"));
  const nlohmann::json& b = promo["entries"][1];
  EXPECT_EQ(b["picture"], false);
  EXPECT_EQ(b["showcount"], 3);
  EXPECT_EQ(b["hasShowCount"], 0);
  EXPECT_EQ(b["exitShow"], true);
  EXPECT_EQ(b["menuShow"], true);
  // PAUSE uses the play place, here 0,300. Only a is in the strip, since b's adtype of 1 makes it
  // a full-screen entry.
  EXPECT_EQ(promo["overlay"]["strip"], nlohmann::json::parse(R"([{"package": "com.a", "rect": [0.0, 300.0, 30.0, 20.0]}])"));
  EXPECT_EQ(promo["overlay"]["fullScreenOpen"], overlay.bShowFullAds);
}

}  // namespace
}  // namespace promotest
