// Runs alone in its binary: it makes the process's services ready, which cannot be undone.

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/StateReport.h"
#include "engine/services/AnalyticsClient.h"
#include "sdk/core/EventType.h"
#include "sdk/core/FireBaseMgr.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Analytics {
namespace {

using Names = std::vector<std::string>;

// A file that does not exist yet reads as no lines, so the check before readiness needs no special
// case.
Names Lines(const std::string& file) {
  std::ifstream in(file);
  Names lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AnalyticsReadyTest : public test::SdkTest {};

TEST_F(AnalyticsReadyTest, HeldBackEventsGoOutInOrderAheadOfTheFirstOneAfterTheServicesAreReady) {
  LoopbackServer server;
  // Answers with two keys, which come back further down as the activated keys in the state report.
  server.Get("/config", [](const LoopbackRequest&, LoopbackResponse& res) {
    res.body = R"({"SelfGamesConfig": "<SelfGames/>", "Key": "k"})";
  });
  server.Start();
  // The address and the events file are both set before Init, so the fetch reaches the loopback
  // server and the first event sent is already recorded.
  engine::Settings::Set("remoteConfig.url", server.Url("/config"));
  const std::string eventsFile = folder.File("events.txt");
  ASSERT_TRUE(engine::AnalyticsClient::DefaultInstance().SetEventsFile(eventsFile));

  Analytics::Event("InitSDK");
  Analytics::Event({EventType::SelfAds, SelfAdsEnum::ParsingXMLData, Result::Failed, "System.FormatException"}, {2});
  FireBaseMgr& services = FireBaseMgr::Instance();
  // Stays empty until the callback runs, which separates "not finished" from any status. The
  // callback holds a reference to it, so it has to outlive the fetch.
  std::optional<engine::LastFetchStatus> outcome;
  services.Init([&](engine::LastFetchStatus s) { outcome = s; });
  // The held list already includes events that Init itself raised, on top of those from the two
  // calls above.
  EXPECT_EQ(Analytics::EventList.size(), 4u);
  EXPECT_EQ(engine::StateReport::Build()["analytics"]["eventList"], 4);
  EXPECT_TRUE(engine::StateReport::Build()["remoteConfig"]["lastFetchStatus"].is_null());
  EXPECT_TRUE(Lines(eventsFile).empty());  // nothing reaches the client before it is ready

  // The fetch ends some frames later, so frames are run until the callback has reported instead of
  // for a fixed time.
  ASSERT_TRUE(RunFramesUntil([&] { return outcome.has_value(); }));
  Frames(1);  // the back end sends in the frame after
  EXPECT_EQ(*outcome, engine::LastFetchStatus::Success);
  EXPECT_TRUE(Analytics::EventList.empty());
  // Held events keep their order and come before those raised on becoming ready. Names are cut to
  // 39 characters and a dot turns into an underscore: System.FormatException shrinks to System_Fo,
  // and Success loses its last letter because the full name would have 40.
  EXPECT_EQ(Lines(eventsFile), (Names{"InitSDK", "SelfAds_ParsingXMLData_Failed", "SelfAds_ParsingXMLData_Failed_System_Fo",
                                      "InitSDK_InitFirebase", "Firebase_FetchData", "InitSDK_InitFirebase_Available",
                                      "Firebase_FetchData_FetchComplete", "Firebase_FetchData_FetchComplete_Succes"}));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Firebase Event: SelfAds_ParsingXMLData_Failed_System_Fo"));
  // The client's own log in the data folder holds the same number of events as the file chosen by
  // the test, so neither output misses one.
  EXPECT_EQ(Lines(engine::AppFolders::DataFolder() + "/analytics.jsonl").size(), 8u);

  const nlohmann::json report = engine::StateReport::Build();
  // The count has dropped from 4 to 0: sent events leave the list, so they cannot go out a second
  // time.
  EXPECT_EQ(report["analytics"], (nlohmann::json{{"eventList", 0}, {"isEnableAnalytics", true}}));
  EXPECT_EQ(report["remoteConfig"], (nlohmann::json{{"lastFetchStatus", "Success"}, {"activatedKeys", {"Key", "SelfGamesConfig"}}}));

  // With the master switch off, events after readiness are dropped.
  Analytics::IsEnableAnalytics = false;
  Analytics::Event("Dropped");
  // The switch is shared by the whole process, so it goes back on before the next event.
  Analytics::IsEnableAnalytics = true;
  Analytics::Event("Kept.Name");
  Frames(1);
  EXPECT_EQ(Lines(eventsFile).back(), "Kept_Name");
  // Eight earlier names plus Kept_Name make nine. The event raised while the switch was off was
  // discarded, not held back and sent once it came on again.
  EXPECT_EQ(Lines(eventsFile).size(), 9u);
}

}  // namespace
}  // namespace ZentuSDK::Analytics
