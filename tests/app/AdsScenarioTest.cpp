#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/support/LoopbackServer.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

std::vector<std::string> ReadLines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

int CountOf(const Names& names, const std::string& name) {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// The ad network's consent-region service on loopback, saying whether requests come from the EEA,
// and counting how often it is asked.
class RegionService {
 public:
  explicit RegionService(bool inEea) {
    server_.Get("/region", [this, inEea](const LoopbackRequest&, LoopbackResponse& response) {
      ++asked;
      response.body = std::string(R"({"is_request_in_eea_or_unknown": )") + (inEea ? "true" : "false") + "}";
      response.contentType = "application/json";
    });
    server_.Start();
  }
  std::string Setting() const { return "consent.regionUrl=" + server_.Url("/region"); }

  std::atomic<int> asked{0};

 private:
  LoopbackServer server_;
};

// One launch of the game on the data folder: its events and log are kept beside it.
struct Launch {
  LuRun run;
  Names events;
  std::vector<std::string> log;
};

Launch Play(const TempDir& dir, std::vector<std::string> args, const std::string& name) {
  const std::string events = dir.file(name + ".events");
  const std::string log = dir.file(name + ".log");
  args.insert(args.end(), {"--events", events, "--log", log});
  Launch launch{RunHeadless((dir.path() / "data").string(), args), {}, {}};
  launch.events = ReadLines(events);
  launch.log = ReadLines(log);
  return launch;
}

std::vector<std::string> Set(const std::vector<std::string>& settings) {
  std::vector<std::string> args;
  for (const std::string& setting : settings) args.insert(args.end(), {"--set", setting});
  return args;
}

std::vector<std::string> Args(std::vector<std::string> first, const std::vector<std::string>& more) {
  first.insert(first.end(), more.begin(), more.end());
  return first;
}

TEST(AdsScenario, EveryStartReportsItsStepsAndOnlyTheFirstMarksTheDevice) {
  TempDir dir;
  RegionService region(false);
  const Launch first = Play(dir, Args({"--seconds", "4"}, Set({region.Setting()})), "first");
  ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
  const Launch later = Play(dir, Args({"--seconds", "4"}, Set({region.Setting()})), "later");
  ASSERT_EQ(later.run.exitCode, 0) << later.run.err;

  ASSERT_GE(first.events.size(), 4u);
  EXPECT_EQ(Names(first.events.begin(), first.events.begin() + 4),
            (Names{"InitSDK", "InitSDK_InitSDKFirst", "InitSDK_InitAppConfig", "InitSDK_InitAppConfig_Success"}));
  ASSERT_GE(later.events.size(), 3u);
  EXPECT_EQ(Names(later.events.begin(), later.events.begin() + 3),
            (Names{"InitSDK", "InitSDK_InitAppConfig", "InitSDK_InitAppConfig_Success"}));
  EXPECT_EQ(CountOf(later.events, "InitSDK_InitSDKFirst"), 0);
  for (const Launch* launch : {&first, &later}) {
    EXPECT_EQ(CountOf(launch->events, "AD_LoadAds"), 1);
    EXPECT_EQ(CountOf(launch->events, "InitSDK_InitADMgr_Success"), 1);
  }
  // Settled by the first start: the later one asks no more.
  EXPECT_EQ(CountOf(first.events, "AD_LocateGDPR_False"), 1);
  EXPECT_EQ(CountOf(later.events, "AD_LocateGDPR_False"), 0);
  EXPECT_EQ(region.asked, 1);
  EXPECT_EQ(later.run.report["consent"], (json{{"EU", false}, {"SureEU", true}, {"EU_AcceptPersonalizedAds", true}, {"dialog", nullptr}}));
  EXPECT_EQ(later.run.report["prefs"]["InitSDKFirst"], 0);
}

TEST(AdsScenario, ARegionServiceThatNeverAnswersHoldsTheStartOnlyForItsTimeOut) {
  TempDir dir;
  SilentServer silent;
  const Launch launch =
      Play(dir, Args({"--seconds", "2"}, Set({"consent.regionUrl=" + silent.Url("/region"), "consent.timeoutSeconds=1"})),
           "silent");
  ASSERT_EQ(launch.run.exitCode, 0) << launch.run.err;
  EXPECT_TRUE(Has(launch.log, "[W] AD: Download EU_QUERY_URL failed, taken as in the EEA: "));
  EXPECT_TRUE(Has(launch.log, "timed out"));
  EXPECT_TRUE(Has(launch.log, "[I] AD: Is user possibly located in the EEA: True"));
  EXPECT_EQ(launch.run.report["consent"]["dialog"], "GDPRConsentDialogCanvasWidth");
  EXPECT_EQ(launch.run.report["frames"], 120) << "the frames went on after the wait";
  EXPECT_FALSE(launch.run.report["adNetwork"]["initialised"]) << "the network waits for the answer";
}

TEST(AdsScenario, InTheEeaADeclineMakesEveryRequestNonPersonalisedNowAndInLaterRuns) {
  TempDir dir;
  RegionService region(true);
  const std::string answer = dir.Write("decline.jsonl",
                                       "{\"at\": 0.5, \"tap\": \"btnAdsPersonalization\"}\n"
                                       "{\"at\": 1.0, \"tap\": \"btnGDPRClose\"}\n");
  const Launch first = Play(dir, Args({"--seconds", "6", "--script", answer}, Set({region.Setting()})), "first");
  ASSERT_EQ(first.run.exitCode, 0) << first.run.err;
  EXPECT_EQ(CountOf(first.events, "AD_LocateGDPR_True"), 1);
  EXPECT_EQ(CountOf(first.events, "AD_IsEUAccpetPAds_False"), 1);
  EXPECT_EQ(first.run.report["consent"], (json{{"EU", true}, {"SureEU", true}, {"EU_AcceptPersonalizedAds", false}, {"dialog", nullptr}}));
  const json& units = first.run.report["adNetwork"]["units"];
  ASSERT_FALSE(units.empty());
  for (const auto& [unitId, unit] : units.items()) {
    SCOPED_TRACE(unitId);
    EXPECT_EQ(unit["extras"], (json{{"npa", "1"}}));
  }

  const Launch later = Play(dir, Args({"--seconds", "6"}, Set({region.Setting()})), "later");
  ASSERT_EQ(later.run.exitCode, 0) << later.run.err;
  EXPECT_EQ(region.asked, 1) << "no question, no dialog";
  EXPECT_TRUE(later.run.report["consent"]["dialog"].is_null());
  EXPECT_TRUE(Has(later.log, "[I] AD: Create Ad Manager, isNpa: True"));
  for (const auto& [unitId, unit] : later.run.report["adNetwork"]["units"].items()) {
    SCOPED_TRACE(unitId);
    EXPECT_EQ(unit["extras"], (json{{"npa", "1"}}));
  }
}

// A player's whole session: menu, garage, free coins, a run in two-way traffic steered into the
// oncoming lanes until it crashes, the run continued through a rewarded video, then the pause and
// the quit through an interstitial. The network's full-screen ads wait for the player's close.
struct Behaviour {
  const char* name;
  const char* load;
  // What the player closes: the network's test ad, or the studio's panel standing in.
  const char* videoClose;
  const char* interstitialClose;
  // Seconds from asking for a video to its end, the reward earned.
  double video;
};

std::string Line(double at, const std::string& action, const std::string& value) {
  std::ostringstream line;
  line << "{\"at\": " << at << ", \"" << action << "\": " << value << "}\n";
  return line.str();
}
std::string Name(const std::string& control) { return "\"" + control + "\""; }

std::string Session(const Behaviour& b, double& end) {
  std::string script = Line(0.5, "tap", Name("btnPlay")) + Line(1.0, "tap", Name("btnSignClose")) +
                       Line(1.5, "tap", Name("btnGetFree")) + Line(1.5 + b.video, "tap", Name(b.videoClose));
  const double garage = 2.0 + b.video;
  const double run = garage + 1.5;
  script += Line(garage, "tap", Name("btnNext")) + Line(garage + 0.5, "tap", Name("btnNext")) +
            Line(garage + 1.0, "tap", Name("btnType1")) + Line(run, "tap", Name("btnPlay"));
  // Past the countdown, flat out into the oncoming lanes; once it has crashed, back toward its own.
  script += Line(run + 0.5, "tilt", "[-0.5, 0, -1]") + Line(run + 0.5, "press", Name("btnThrottleG")) +
            Line(run + 20.0, "tilt", "[0.5, 0, -1]");
  const double offer = run + 25.0;
  script += Line(offer - 1.0, "tap", Name(b.interstitialClose)) + Line(offer, "tap", Name("btnFree")) +
            Line(offer + b.video, "tap", Name(b.videoClose));
  const double pause = offer + b.video + 0.5;
  script += Line(pause, "tap", Name("btnPause")) + Line(pause + 0.5, "tap", Name("btnShowQuit")) +
            Line(pause + 1.5, "tap", Name(b.interstitialClose));
  end = pause + 4.0;
  return script;
}

TEST(AdsScenario, AWholeSessionEndsWithTheRightCoinsWhateverTheNetworkDoes) {
  const Behaviour behaviours[] = {
      // The network's video plays 5 s; its interstitial opens over the screen it leads to.
      {"filling", "fill", "btnTestAdClose", "btnTestAdClose", 6.5},
      // The studio's panels stand in at once; the rewarded one counts down 30 s at most.
      {"failing", "fail:3:No fill", "BtnClose", "BtnClose", 32.0},
      // The tip after 5 s, the studio's panel at 7 s.
      {"never answering", "never", "BtnClose", "BtnClose", 38.0},
  };
  for (const Behaviour& b : behaviours) {
    SCOPED_TRACE(b.name);
    TempDir dir;
    RegionService region(false);
    double end = 0.0;
    const std::string script = dir.Write("session.jsonl", Session(b, end));
    const Launch launch = Play(dir,
                               Args({"--script", script, "--seconds", std::to_string(end)},
                                    Set({region.Setting(), std::string("adnet.default.load=") + b.load,
                                         "adnet.default.closeSeconds=never"})),
                               "session");
    ASSERT_EQ(launch.run.exitCode, 0) << launch.run.err;
    const json& r = launch.run.report;
    EXPECT_EQ(r["scene"], "Garage");
    EXPECT_TRUE(r["ui"].contains("CarsView"));
    // 1000 to start with, 5000 from the garage's video, the run's own coins once: the video that
    // continued the run paid none.
    EXPECT_EQ(r["profile"]["coins"], 6000 + r["run"]["coins"].get<int>());
    EXPECT_EQ(CountOf(launch.events, "AD_Reward_OnUserEarnedReward"), 2);
    EXPECT_EQ(CountOf(launch.events, "AD_Interstitial_Show"), 2) << "after the crash and on the way out";
    EXPECT_EQ(CountOf(launch.events, "AD_Interstitial_Show_AtCDtime_10"), 0);
    EXPECT_FALSE(Has(launch.log, "[E] ")) << "no error in the log";
    EXPECT_EQ(r["timeScale"], 1.0);
  }
}

}  // namespace
