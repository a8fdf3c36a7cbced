/*
 * Walks from the garage through the map page and the mode page into a run, checking locks and
 * prices, the mode the run receives and the wait before it starts. btnNext leads from the garage
 * to the maps and from there to the modes, where btnPlay starts the run. The chosen map and each
 * map's mode live in MapManager, so the tests prepare them there and read the outcome from the
 * same place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/progress/Map.h"
#include "game/progress/PrefStore.h"
#include "game/run/GameMgr.h"
#include "game/screens/LoadingView.h"
#include "tests/game/screens/GarageFixture.h"

namespace garagetest {
namespace {

class MapViewTest : public GarageTest {
 protected:
  // When the ASSERT in this helper fails it ends only the helper; the calling test carries on.
  void EnterMaps() {
    EnterGarage();
    TapNow("btnNext");
    ASSERT_TRUE(MapScreen().PanelShown());
  }
  static MapManager& Maps() { return *MapManager::Instance(); }
  static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
  static bool Loading() { return LoadingView::Instance() && LoadingView::Instance()->LoadingViewObj->activeSelf(); }
  // The highlight sits on the button.
  static bool Highlighted(const char* highlight, const std::string& button) {
    const engine::Vector2 mark = MapScreen().GetImage(highlight)->rectTransform()->canvasPosition();
    const engine::Vector2 at = MapScreen().GetButton(button)->rectTransform()->canvasPosition();
    return engine::Vector2::Distance(mark, at) < 0.01f;
  }
};

TEST_F(MapViewTest, ALockedMapIsNotChosenAndIsBoughtOnlyWithItsFullPrice) {
  Maps().mapList[1].Locked(true);
  Profile().Coins(4999);
  EnterMaps();
  EXPECT_TRUE(ButtonShown(MapScreen(), "btnLocked1"));
  EXPECT_FALSE(ButtonShown(MapScreen(), "btnLocked0"));
  EXPECT_EQ(Text(MapScreen(), "txtMapPrice1"), "5000");

  // Tapping a locked map neither chooses nor buys it; buying has its own button, which also
  // chooses the map.
  TapNow("btnMap1");
  EXPECT_EQ(LastTip(), "UnLocked");
  EXPECT_EQ(Maps().currentMap->Id(), 0);
  EXPECT_TRUE(Highlighted("imgMapbg", "btnMap0"));

  TapNow("btnLocked1");
  EXPECT_EQ(LastTip(), "NOT Enough Coins");
  EXPECT_TRUE(Maps().mapList[1].Locked());
  EXPECT_EQ(Profile().Coins(), 4999);

  Profile().Coins(5000);
  TapNow("btnLocked1");
  EXPECT_FALSE(Maps().mapList[1].Locked());
  // The default is true, so a missing entry would read as locked and fail.
  EXPECT_EQ(PrefStore::GetBool("STR_MAPLOCKED1", true), false);
  EXPECT_EQ(Maps().currentMap->Id(), 1);
  EXPECT_EQ(Profile().Coins(), 0);
  EXPECT_EQ(Text(MapScreen(), "txtPlayerCoin"), "0");
  EXPECT_FALSE(ButtonShown(MapScreen(), "btnLocked1"));
}

TEST_F(MapViewTest, TheModeButtonsSetTheModeAndOnlyOneWaySetsThePoliceFlag) {
  // In the first row map 1 starts as one-way but is changed before play, and the flag stays false.
  // The second shows that a later mode does not clear a flag already set by the one-way button. In
  // the third no mode is tapped, yet the run gets the flag because the mode is one-way already.
  const struct {
    const char* what;
    std::vector<const char*> taps;
    const char* scene;
    Map::Type type;
    bool police;
  } cases[] = {
      {"map 1, timed", {"btnMap1", "btnNext", "btnType2"}, "Play1", Map::Type::Timer, false},
      {"one-way, then timed", {"btnNext", "btnType0", "btnType2"}, "Play0", Map::Type::Timer, true},
      {"one-way left as it is", {"btnNext"}, "Play0", Map::Type::One, true},
      {"free drive", {"btnNext", "btnType3"}, "Play0", Map::Type::No, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    engine::SceneManager::LoadScene("Garage");
    Frame();
    Frame();
    // The case before may have left another map and other modes in the manager, so both are put
    // back to a known start.
    Maps().currentMap = &Maps().mapList[0];
    Maps().mapList[0].type = Map::Type::One;
    Maps().mapList[1].type = Map::Type::One;
    // The scene may open on the menu or in the garage, with or without the sign-in panel, so each
    // is dismissed only if it is up.
    if (Menu().PanelShown()) TapNow("btnPlay");
    if (Active(Garage(), "imgSign")) TapNow("btnSignClose");
    TapNow("btnNext");
    EXPECT_FALSE(Run().police) << "the map screen clears the flag";
    for (const char* control : c.taps) TapNow(control);
    // Mode buttons are numbered by the value of Map::Type, so reordering the enum would point this
    // name at another button.
    EXPECT_TRUE(Highlighted("imgMapbg2", "btnType" + std::to_string(static_cast<int>(Maps().currentMap->type))));
    TapNow("btnPlay");
    ASSERT_TRUE(RunUntil([&] { return Scene() == c.scene && GameMgr::Instance()->lineCarControl; }, 3.0));
    EXPECT_EQ(Maps().currentMap->type, c.type);
    EXPECT_EQ(Run().police, c.police);
  }
}

TEST_F(MapViewTest, TheFirstRunStartsAtOnceAndLaterOnesAfterTheInterstitialAndAWait) {
  EnterMaps();
  TapNow("btnNext");
  ASSERT_FALSE(MapViewPresenter::IsPlayedGame());
  TapNow("btnPlay");
  EXPECT_EQ(Count("Ads: interstitial requested"), 0);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("isPlayedGameStr"), 1);
  EXPECT_EQ(Scene(), "Play0") << "loaded at the end of the frame of the press";

  engine::SceneManager::LoadScene("Garage");
  Frame();
  Frame();
  // Back from a run the garage opens without the menu, and the sign-in reward, closed earlier but
  // not taken, is offered again.
  TapNow("btnSignClose");
  TapNow("btnNext");
  TapNow("btnNext");
  TapNow("btnPlay");
  EXPECT_EQ(Count("Ads: interstitial requested"), 1);
  EXPECT_TRUE(Loading());
  const std::string covered = engine::ControlDirectory::FindVisible("btnPlay")->blockedBy();
  EXPECT_EQ(covered, "\"Loading\" covers it") << "the loading screen takes every finger: " << covered;
  // A finger cannot reach the covered button, so the second start is sent straight to the
  // presenter.
  MapViewPresenter::Instance()->Execute(ViewEvent::LoadScene, {});
  EXPECT_EQ(Count("Ads: interstitial requested"), 1) << "a second start changes nothing";
  // Still in the garage after 1.4 s and in the run within 0.2 s more, which holds the wait to
  // about 1.5 s.
  Seconds(1.4);
  EXPECT_EQ(Scene(), "Garage");
  EXPECT_TRUE(Loading());
  EXPECT_TRUE(RunUntil([] { return Scene() == "Play0"; }, 0.2));
}

TEST_F(MapViewTest, TheModePageShowsEachModesBestAndBackReturnsToTheMaps) {
  Profile().Score0(12);
  Profile().Score1(340);
  Profile().Score2(5);
  EnterMaps();
  EXPECT_TRUE(Active(MapScreen(), "imgScene"));
  EXPECT_FALSE(Active(MapScreen(), "imgType"));
  // activeInHierarchy counts the parents too, so this holds whichever level above the car is
  // switched off.
  EXPECT_FALSE(Garage().CarPos->gameObject()->activeInHierarchy());
  TapNow("btnNext");
  EXPECT_TRUE(Active(MapScreen(), "imgType"));
  EXPECT_FALSE(Active(MapScreen(), "imgScene"));
  EXPECT_EQ(Text(MapScreen(), "txtTypeScore0"), "12");
  EXPECT_EQ(Text(MapScreen(), "txtTypeScore1"), "340");
  EXPECT_EQ(Text(MapScreen(), "txtTypeScore2"), "5");
  TapNow("btnBack1");
  EXPECT_TRUE(Active(MapScreen(), "imgScene"));
  TapNow("btnBack");
  EXPECT_TRUE(Garage().PanelShown());
  EXPECT_FALSE(MapScreen().PanelShown());
  EXPECT_TRUE(Garage().CarPos->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace garagetest
