/*
 * Checks the selfAds section of the engine's state report. One test fills both catalogues, shows a
 * panel and an icon, runs a frame and compares the report with the draws it gave the manager. The
 * section exists only once the manager does, and panels drop out of it when hidden.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/StateReport.h"
#include "engine/ui/Canvas.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace ZentuSDK::SelfAds::test {
namespace {

using nlohmann::json;

class SelfAdsReportTest : public SelfAdsTest {};

TEST_F(SelfAdsReportTest, TheReportHoldsTheLineItsGamesAndWhatIsShownWithWhichGame) {
  SetLocalCatalogue(Catalogue({{"A", "pkg.a", "10"}, {"B", "pkg.b", "20"}}));
  EXPECT_FALSE(engine::StateReport::Build().contains("selfAds")) << "nothing before the manager is made";

  // The line is A [0, 10), B [10, 30) and R [30, 35). So 0 and 5 give pkg.a, 10 gives pkg.b and 32
  // gives pkg.r.
  SelfAdsMgr& manager = Manager({0, 10, 32, 5});
  manager.HandleRemoteSelfGamesConfig(Catalogue({{"R", "pkg.r", "5"}}));
  manager.ShowMoreSelfAd(false, 10.0f);
  engine::GameObject* screen = engine::GameObject::Create("GarageScreen");
  screen->AddComponent<engine::RectTransform>();
  screen->AddComponent<engine::Canvas>();
  manager.ShowSelfAdIcon(AnchorPresets::TopLeft, {39, -93}, screen->transform(), engine::Vector3::One(), 10.0f);
  // The icon takes its first pick with this frame; before it there would be no game to report.
  Frames(1);

  const json report = engine::StateReport::Build()["selfAds"];
  EXPECT_EQ(report["TotalWeight"], 35.0);
  EXPECT_EQ(report["SelfAdsList"], json::parse(R"([{"Pacakge": "pkg.a", "WeightStart": 0.0, "WeightEnd": 10.0},
                                                   {"Pacakge": "pkg.b", "WeightStart": 10.0, "WeightEnd": 30.0}])"));
  EXPECT_EQ(report["RemoteSelfAdsList"], json::parse(R"([{"Pacakge": "pkg.r", "WeightStart": 30.0, "WeightEnd": 35.0}])"));
  EXPECT_EQ(report["panels"], json::parse(R"({"MoreSelfAdsPanel": {"panel": "MoreSelfAdsPanelHorizontal",
      "BtnGame1": "pkg.a", "BtnGame2": "pkg.b", "BtnSelfAd": "pkg.r"}})"));
  EXPECT_EQ(report["widgets"], json::parse(R"([{"kind": "icon", "BannerSize": "Banner", "parent": "GarageScreen",
      "Pacakge": "pkg.a"}])"));

  manager.moreSelfAdsPanel(false)->Hide();
  // The key stays, as an empty object.
  EXPECT_EQ(engine::StateReport::Build()["selfAds"]["panels"], json::object());
}

}  // namespace
}  // namespace ZentuSDK::SelfAds::test
