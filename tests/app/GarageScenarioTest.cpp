/*
 * Plays the menu and garage headless and checks the JSON report each launch leaves. A test writes
 * timed taps, keys or clicks as JSON lines, runs the game for a set number of seconds and reads
 * the screens, profile and preferences as they stood at the end. The temporary folder is also the
 * game's data folder, so a second launch on it carries on from the first one's progress, while a
 * new folder is a new player. The seconds given to a launch thus choose the moment that is
 * checked.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// nlohmann::json keeps object keys sorted, so the names come in alphabetical order and not in the
// order the screens opened; expected lists must be written the same way.
std::vector<std::string> ShownScreens(const json& report) {
  std::vector<std::string> names;
  for (const auto& [name, view] : report["ui"].items()) names.push_back(name);
  return names;
}

// A file that cannot be opened reads as an empty string, so a search in it finds nothing.
std::string Read(const std::string& file) {
  std::stringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// The game on a data folder, played by a script for some seconds.
LuRun Play(const TempDir& dir, const std::string& script, double seconds) {
  const std::string file = dir.Write("script.jsonl", script);
  return RunHeadless(dir.path().string(), {"--script", file, "--seconds", std::to_string(seconds), "--log",
                                           dir.file("log.txt")});
}

using Names = std::vector<std::string>;

// The first start asks about personalised ads (no consent-region service is set, so the player may
// be in the EEA); the player answers before anything else.
const std::string kAnswerConsent = "{\"at\": 0.1, \"tap\": \"btnGDPRClose\"}\n";

TEST(GarageScenario, TheGameStartsOnTheMenu) {
  TempDir dir;
  const LuRun run = RunHeadless(dir.path().string(), {"--seconds", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.report["scene"], "Garage");
  // Nothing answers the consent dialog in this launch. The report gives that dialog under
  // "consent", so the menu is expected alone here.
  EXPECT_EQ(ShownScreens(run.report), Names{"MenuView"});
  EXPECT_TRUE(run.report["ui"]["MenuView"]["buttons"].contains("btnPlay"));
  EXPECT_TRUE(run.report["tip"].is_null());
}

TEST(GarageScenario, QuittingARunComesBackToTheGarageNotTheMenu) {
  TempDir dir;
  const std::string script = dir.Write("quit.jsonl",
                                       "{\"at\": 1.0, \"tap\": \"btnPause\"}\n"
                                       "{\"at\": 1.5, \"tap\": \"btnShowQuit\"}\n");
  // The run is started directly with --run, without passing through the menu. After the quit at
  // 1.5 s there are 2.5 s left for the garage to load.
  const LuRun run = RunHeadless(dir.path().string(), {"--run", "0:1", "--script", script, "--seconds", "4"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.report["scene"], "Garage");
  EXPECT_EQ(ShownScreens(run.report), Names{"CarsView"});
  // The pause was still on when the player quit; the garage must run at normal speed again.
  EXPECT_EQ(run.report["timeScale"], 1.0);
}

TEST(GarageScenario, TheKeyboardAloneTakesThePlayerFromTheMenuToARun) {
  TempDir dir;
  // Play; take the day's reward the garage offers; next; next; up to the last mode, choose it,
  // down to play, play.
  const LuRun run = Play(dir,
                         "{\"at\": 0.1, \"key\": \"Return\"}\n"  // the consent dialog's Continue has the focus
                         "{\"at\": 0.5, \"key\": \"Return\"}\n"
                         "{\"at\": 1.0, \"key\": \"Return\"}\n"
                         "{\"at\": 1.5, \"key\": \"Return\"}\n"
                         "{\"at\": 2.0, \"key\": \"Return\"}\n"
                         "{\"at\": 2.5, \"key\": \"UpArrow\"}\n"
                         "{\"at\": 3.0, \"key\": \"Return\"}\n"
                         "{\"at\": 3.5, \"key\": \"DownArrow\"}\n"
                         "{\"at\": 4.0, \"key\": \"Return\"}\n",
                         5.0);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  // The last Enter falls at 4.0 s and the launch ends at 5.0 s. That is enough because a player's
  // first run starts without the wait that later ones have.
  EXPECT_EQ(r["scene"], "Play0");
  EXPECT_EQ(r["profile"]["signDay"], 1) << "the day's reward was taken with Enter";
  EXPECT_EQ(r["maps"][0]["type"], 3) << "the mode the arrows reached";
  EXPECT_EQ(r["prefs"]["isPlayedGameStr"], 1);
}

TEST(GarageScenario, EscapeOnTheMenuAsksWhetherToQuitAndEnterQuits) {
  TempDir dir;
  const LuRun asked = Play(dir, kAnswerConsent + "{\"at\": 0.5, \"key\": \"Escape\"}\n", 1.0);
  ASSERT_EQ(asked.exitCode, 0) << asked.err;
  EXPECT_EQ(ShownScreens(asked.report), (Names{"MenuView", "ShareView"}));
  const json& share = asked.report["ui"]["ShareView"];
  EXPECT_EQ(share["texts"]["txtTitle"], "QUIT");
  EXPECT_TRUE(share["buttons"].contains("btnYes"));

  // The same folder again: the consent question was answered in the launch before, so Escape
  // reaches the menu without kAnswerConsent.
  const LuRun quit = Play(dir, "{\"at\": 0.5, \"key\": \"Escape\"}\n{\"at\": 1.0, \"key\": \"Return\"}\n", 10.0);
  ASSERT_EQ(quit.exitCode, 0) << quit.err;
  // The launch may last 10 s, so a time under 1.5 s shows that Enter at 1.0 s ended it.
  EXPECT_LT(quit.report["realTime"].get<double>(), 1.5) << "the game quit";
  EXPECT_NE(Read(dir.file("log.txt")).find("Maro++ExitGame"), std::string::npos);
}

TEST(GarageScenario, AClickWhereTheReportPutsAButtonPressesItAndOneOnEmptySpacePressesNothing) {
  const struct {
    int width, height;
  } screens[] = {{1280, 720}, {1920, 1080}};
  for (const auto& screen : screens) {
    SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
    // The resize at 0.05 s comes before the consent answer at 0.1 s, so the layout already has its
    // final size when the menu is read or clicked.
    const std::string resize =
        json{{"at", 0.05}, {"screen", {screen.width, screen.height}}}.dump() + "\n" + kAnswerConsent;
    TempDir dir;
    // This launch only measures. It ends at 0.5 s, the moment at which the later launches click,
    // so the rectangles are those the click will meet.
    const LuRun menu = Play(dir, resize, 0.5);
    ASSERT_EQ(menu.exitCode, 0) << menu.err;
    const json& buttons = menu.report["ui"]["MenuView"]["buttons"];
    const json& play = buttons["btnPlay"]["rect"];
    ASSERT_EQ(play.size(), 4u) << buttons.dump();
    // A rectangle is x, y, width, height, and the click goes to its middle: [540, 300, 200, 80]
    // gives [640, 340].
    const json onPlay = {play[0].get<int>() + play[2].get<int>() / 2, play[1].get<int>() + play[3].get<int>() / 2};
    // Left of the middle, over the floor: no button's rectangle, nor the banner, holds it.
    const json onNothing = {screen.width / 6, screen.height / 2};
    // Guards the second click case: at 1280x720 the point is [213, 360], and if a layout change
    // put a button there, the test would stop here instead of blaming the click. Left and top
    // edges belong to a button, right and bottom edges do not.
    for (const auto& [name, button] : buttons.items()) {
      const json& r = button["rect"];
      const bool holds = onNothing[0] >= r[0] && onNothing[0] < r[0].get<int>() + r[2].get<int>() &&
                         onNothing[1] >= r[1] && onNothing[1] < r[1].get<int>() + r[3].get<int>();
      ASSERT_FALSE(holds) << name;
    }
    const struct {
      const char* what;
      json at;
      Names shown;
    } clicks[] = {{"on the play button", onPlay, {"CarsView"}}, {"on empty space", onNothing, {"MenuView"}}};
    for (const auto& c : clicks) {
      SCOPED_TRACE(c.what);
      // A new folder for each click, so one case's progress cannot reach the next; the consent
      // question then comes up again, which is why the shared prefix answers it.
      TempDir played;
      const LuRun run = Play(played, resize + json{{"at", 0.5}, {"click", c.at}}.dump() + "\n", 1.0);
      ASSERT_EQ(run.exitCode, 0) << run.err;
      EXPECT_EQ(ShownScreens(run.report), c.shown);
    }
  }
}

TEST(GarageScenario, ARefusedPurchaseLeavesTheBalanceAndSaysWhy) {
  TempDir dir;
  const LuRun run = Play(dir,
                         kAnswerConsent +
                             "{\"at\": 0.5, \"tap\": \"btnPlay\"}\n"
                             "{\"at\": 1.0, \"tap\": \"btnSignClose\"}\n"
                             "{\"at\": 1.5, \"tap\": \"btnNextCar\"}\n"
                             "{\"at\": 2.0, \"tap\": \"btnBuyCar\"}\n",
                         2.5);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  // The second car costs 15000 and the player holds 1000, so the purchase is refused. The balance
  // is checked both in the profile and in the text on screen, which could differ.
  EXPECT_EQ(r["tip"], "NOT Enough Coins");
  EXPECT_EQ(r["profile"]["coins"], 1000);
  EXPECT_TRUE(r["cars"][1]["locked"].get<bool>());
  EXPECT_EQ(r["ui"]["CarsView"]["texts"]["txtPlayerCoin"], "1000");
  EXPECT_EQ(r["ui"]["CarsView"]["texts"]["txtCarCoin"], "15000");
}

TEST(GarageScenario, TheFirstRunStartsAtOnceAndEveryLaterOneAfterAnInterstitialAndAWait) {
  TempDir dir;
  const std::string toPlay =
      "{\"at\": 0.5, \"tap\": \"btnPlay\"}\n"
      "{\"at\": 1.0, \"tap\": \"btnSignClose\"}\n"
      "{\"at\": 1.5, \"tap\": \"btnNext\"}\n"
      "{\"at\": 2.0, \"tap\": \"btnNext\"}\n"
      "{\"at\": 2.5, \"tap\": \"btnPlay\"}\n";
  // The last tap is at 2.5 s. The first launch is in the run 0.1 s later; the second is still in
  // the garage after 1.4 s, and the third is in the run after 1.7 s, so the wait ends between
  // those two. The order of the rows matters, because they share one folder and only the first is
  // a new player's.
  const struct {
    double seconds;
    const char* scene;
    bool interstitial;
  } launches[] = {{2.6, "Play0", false}, {3.9, "Garage", true}, {4.2, "Play0", true}};
  bool first = true;
  for (const auto& launch : launches) {
    SCOPED_TRACE(launch.seconds);
    // Answered once, the consent question is not asked again.
    const LuRun run = Play(dir, (std::exchange(first, false) ? kAnswerConsent : "") + toPlay, launch.seconds);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.report["scene"], launch.scene);
    EXPECT_EQ(run.report["prefs"]["isPlayedGameStr"], 1);
    // The second launch ends during the wait and must already have the request in its log: the
    // interstitial is asked for before the run loads.
    EXPECT_EQ(Read(dir.file("log.txt")).find("Ads: interstitial requested") != std::string::npos, launch.interstitial);
  }
}

}  // namespace
