#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

std::string Read(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// The pause screen carries the other apps' banner; a tap on it opens the store page of the app
// it shows, and the report says which one that is.
TEST(SelfAdsScenario, ThePauseScreensBannerShowsAGameOfTheStudiosCatalogueAndOpensItsStorePage) {
  TempDir dir;
  const std::string script = dir.Write("s.jsonl",
                                       "{\"at\": 1, \"tap\": \"btnPause\"}\n"
                                       "{\"at\": 1.5, \"tap\": \"BtnBannerSelfAds2\"}\n");
  const std::string log = (dir.path() / "lu.log").string();
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "0:1", "--script", script, "--seconds", "2", "--log", log});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& ads = run.report["selfAds"];
  EXPECT_EQ(ads["TotalWeight"], 100.0) << "the studio's five other apps; this one's own entry is skipped";
  EXPECT_EQ(ads["SelfAdsList"].size(), 5u);
  EXPECT_EQ(ads["SelfAdsList"][0]["Pacakge"], "com.torvane.car.lu");
  EXPECT_EQ(ads["SelfAdsList"][1]["Pacakge"], "com.brenmoorshot.ray");
  EXPECT_TRUE(ads["RemoteSelfAdsList"].empty());

  ASSERT_EQ(ads["widgets"].size(), 1u);
  const json& banner = ads["widgets"][0];
  EXPECT_EQ(banner["kind"], "banner");
  EXPECT_EQ(banner["BannerSize"], "MediumRectangle");
  EXPECT_EQ(banner["parent"], "Canvas");
  ASSERT_TRUE(banner["Pacakge"].is_string());
  const std::string shown = banner["Pacakge"];
  EXPECT_NE(shown, "com.torvane.lu");
  const std::string lines = Read(log);
  EXPECT_NE(lines.find("Download: " + shown), std::string::npos) << lines;
  EXPECT_NE(lines.find("OpenURL: https://play.google.com/store/apps/details?id=" + shown), std::string::npos);
  EXPECT_EQ(lines.find("SelfAds: No "), std::string::npos) << "every template has its nodes";
}

// The menu's "More games" brings up the panel of the studio's games; its "Exit" the same panel with
// the way out, which quits the game two seconds after it is pressed.
TEST(SelfAdsScenario, TheMenuOpensTheMoreGamesPanelAndItsExitQuitsTwoSecondsLater) {
  TempDir dir;
  // The first start asks about personalised ads; the player answers first.
  const std::string script = dir.Write("s.jsonl",
                                       "{\"at\": 0.5, \"tap\": \"btnGDPRClose\"}\n"
                                       "{\"at\": 1, \"tap\": \"btnMore\"}\n"
                                       "{\"at\": 1.5, \"tap\": \"BtnGame1\"}\n"
                                       "{\"at\": 2, \"tap\": \"BtnClose\"}\n"
                                       "{\"at\": 2.5, \"tap\": \"btnExit\"}\n"
                                       "{\"at\": 3, \"tap\": \"BtnExit\"}\n");
  const std::string log = (dir.path() / "lu.log").string();
  const LuRun run = RunHeadless(dir.path().string(), {"--script", script, "--seconds", "10", "--log", log});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NEAR(run.report["realTime"].get<double>(), 5.0, 0.05) << "quit two seconds after Exit Game";
  const json& panel = run.report["selfAds"]["panels"]["MoreSelfAdsPanel"];
  ASSERT_TRUE(panel.is_object()) << run.report["selfAds"].dump();
  EXPECT_EQ(panel["panel"], "MoreSelfAdsPanelHorizontal");
  const std::string lines = Read(log);
  EXPECT_NE(lines.find("SelfAds: quitting in 2 s"), std::string::npos);
  ASSERT_NE(lines.find("Download: com."), std::string::npos) << "the tile opened its game's store page";
  EXPECT_EQ(lines.find("SelfAds: No "), std::string::npos) << "every template has its nodes";
}

}  // namespace
