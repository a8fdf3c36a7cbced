#include "engine/services/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<nlohmann::json> Records(const std::string& file) {
  std::vector<nlohmann::json> records;
  for (const std::string& line : Lines(file)) records.push_back(nlohmann::json::parse(line));
  return records;
}

TEST(AnalyticsClientTest, LogsEveryEventToTheLogFileAndTheEventsFileWhileCollectionIsOn) {
  test::TempFolder folder;
  AnalyticsClient client({.logFile = folder.File("analytics.jsonl")});
  ASSERT_TRUE(client.SetEventsFile(folder.File("events.txt")));
  EXPECT_TRUE(client.analyticsCollectionEnabled());

  client.LogEvent("InitSDK");
  client.LogEvent("Firebase_FetchData");
  client.SetAnalyticsCollectionEnabled(false);
  client.LogEvent("dropped");
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("Other_Download_com.x");

  EXPECT_EQ(Lines(folder.File("events.txt")),
            (std::vector<std::string>{"InitSDK", "Firebase_FetchData", "Other_Download_com.x"}));
  const std::vector<nlohmann::json> records = Records(folder.File("analytics.jsonl"));
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["name"], "InitSDK");
  EXPECT_EQ(records[2]["name"], "Other_Download_com.x");
  EXPECT_EQ(records[0]["session"], 1);
  const std::string time = records[0]["time"];
  EXPECT_EQ(time.size(), std::string("2024-05-01T12:30:05.123Z").size()) << time;
  EXPECT_EQ(time.back(), 'Z');

  // The log file is appended to across runs; the events file starts afresh.
  AnalyticsClient again({.logFile = folder.File("analytics.jsonl")});
  ASSERT_TRUE(again.SetEventsFile(folder.File("events.txt")));
  again.LogEvent("next");
  EXPECT_EQ(Records(folder.File("analytics.jsonl")).size(), 4u);
  EXPECT_EQ(Lines(folder.File("events.txt")), std::vector<std::string>{"next"});

  test::LogCapture log;
  EXPECT_FALSE(again.SetEventsFile(folder.File("no/such/folder/events.txt")));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot write the events file"), 1);
}

TEST(AnalyticsClientTest, AnEventAfterTheInactivityTimeOutOpensANewSession) {
  test::TempFolder folder;
  Engine engine;
  AnalyticsClient client({.logFile = folder.File("analytics.jsonl")});
  client.SetSessionTimeoutDuration(1.0);
  client.LogEvent("a");
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
  client.LogEvent("b");  // half a second later: the same visit
  for (int i = 0; i < 61; ++i) engine.Frame(1.0 / 60.0);
  client.LogEvent("c");
  client.LogEvent("d");

  std::vector<int> sessions;
  for (const nlohmann::json& r : Records(folder.File("analytics.jsonl"))) sessions.push_back(r["session"]);
  EXPECT_EQ(sessions, (std::vector<int>{1, 1, 2, 2}));
}

// A collector on loopback that answers with the statuses it is given, then 200.
class Collector {
 public:
  explicit Collector(std::vector<int> statuses) : statuses_(std::move(statuses)) {
    server_.Post("/collect", [this](const LoopbackRequest& req, LoopbackResponse& res) {
      std::lock_guard lock(mutex_);
      bodies_.push_back(nlohmann::json::parse(req.body));
      res.status = bodies_.size() <= statuses_.size() ? statuses_[bodies_.size() - 1] : 200;
      arrived_.notify_all();
    });
    server_.Start();
  }

  std::string Url() const { return server_.Url("/collect"); }

  // The names of each batch received, once `count` have arrived (waiting for the uploader's
  // thread, at most a generous while).
  std::vector<std::vector<std::string>> Batches(size_t count) {
    std::unique_lock lock(mutex_);
    arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return bodies_.size() >= count; });
    std::vector<std::vector<std::string>> batches;
    for (const nlohmann::json& body : bodies_) {
      std::vector<std::string> names;
      for (const nlohmann::json& record : body["events"]) names.push_back(record["name"]);
      batches.push_back(names);
    }
    return batches;
  }

 private:
  LoopbackServer server_;
  std::vector<int> statuses_;
  std::mutex mutex_;
  std::condition_variable arrived_;
  std::vector<nlohmann::json> bodies_;
};

TEST(AnalyticsUploadTest, AFullBatchGoesAtOnceAndAFailedOneIsSentAgain) {
  Collector collector({503});
  AnalyticsClient client({.collectorUrl = collector.Url(), .batchSize = 3, .flushSeconds = 600, .retrySeconds = 0.01});
  client.LogEvent("a");
  client.LogEvent("b");
  client.LogEvent("c");
  const std::vector<std::string> batch{"a", "b", "c"};
  EXPECT_EQ(collector.Batches(2), (std::vector<std::vector<std::string>>{batch, batch}));
}

TEST(AnalyticsUploadTest, APartialBatchGoesOnceItsOldestEventHasWaitedAndARefusedOneIsDropped) {
  Collector collector({400});
  test::LogCapture log;
  AnalyticsClient client({.collectorUrl = collector.Url(), .batchSize = 50, .flushSeconds = 0.05, .retrySeconds = 0.01});
  client.LogEvent("refused");
  ASSERT_EQ(collector.Batches(1).size(), 1u);
  client.LogEvent("next");
  EXPECT_EQ(collector.Batches(2), (std::vector<std::vector<std::string>>{{"refused"}, {"next"}}));
  EXPECT_EQ(log.Count(LogLevel::Error, "the collector refused 1 events"), 1);
}

}  // namespace
}  // namespace engine
