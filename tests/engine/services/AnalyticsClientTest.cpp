/*
 * Tests the analytics client from the logged event to the files it writes and the batches it posts
 * to a collector on loopback. Events are appended as JSON lines to a log file, which also acts as
 * a journal: a cursor file marks how far it has been delivered, so that a later run can send what
 * an earlier one could not. Collector records each posted body under a lock and answers with
 * scripted statuses, and the tests compare its batches with the events logged. In the journal
 * tests a run ends when its client is destroyed, so the order of Run calls stands for successive
 * processes sharing one folder.
 */
#include "engine/services/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iterator>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

// A file that cannot be opened gives no lines, and a last line without a line break still counts
// as one.
std::vector<std::string> Lines(const std::string& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The parser throws on a malformed line, so this also checks that each line is complete JSON. A
// test with a damaged line has to read it through Lines instead.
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
  // Collection is off here, so this event must reach neither file: three of the four logged events
  // remain.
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
  // The time itself varies, so only its shape is checked: 24 characters, milliseconds included,
  // ending in Z for UTC.
  EXPECT_EQ(time.size(), std::string("2024-05-01T12:30:05.123Z").size()) << time;
  EXPECT_EQ(time.back(), 'Z');

  // The log file is appended to across runs; the events file starts afresh.
  AnalyticsClient again({.logFile = folder.File("analytics.jsonl")});
  ASSERT_TRUE(again.SetEventsFile(folder.File("events.txt")));
  again.LogEvent("next");
  // Three records from the first client and one from this one make four, while the events file
  // holds only the new name.
  EXPECT_EQ(Records(folder.File("analytics.jsonl")).size(), 4u);
  EXPECT_EQ(Lines(folder.File("events.txt")), std::vector<std::string>{"next"});

  test::LogCapture log;
  // The parent folder does not exist, so opening must fail with a result and one logged error.
  EXPECT_FALSE(again.SetEventsFile(folder.File("no/such/folder/events.txt")));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot write the events file"), 1);
}

TEST(AnalyticsClientTest, AnEventAfterTheInactivityTimeOutOpensANewSession) {
  test::TempFolder folder;
  Engine engine;
  AnalyticsClient client({.logFile = folder.File("analytics.jsonl")});
  client.SetSessionTimeoutDuration(1.0);
  client.LogEvent("a");
  // Frames advance the time without any real waiting: 30 frames of 1/60 s make 0.5 s, below the
  // limit of 1 s.
  for (int i = 0; i < 30; ++i) engine.Frame(1.0 / 60.0);
  client.LogEvent("b");  // half a second later: the same visit
  // 61 frames make about 1.017 s since "b". The extra frame puts the gap clearly past the limit,
  // whatever the rounding of the summed steps.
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
      // Requests are handled on another thread than the one that waits in Batches, so both sides
      // take this lock to reach the bodies.
      std::lock_guard lock(mutex_);
      bodies_.push_back(nlohmann::json::parse(req.body));
      // The body is already stored, so the size is this request's number counted from one. With
      // {503}, request 1 reads statuses_[0] and gets 503; request 2 is past the list and gets 200.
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
    // A time-out is not reported here: the batches that did arrive are returned, and the caller's
    // comparison fails instead of the test hanging. The result may also hold more than `count`
    // batches.
    arrived_.wait_for(lock, std::chrono::seconds(30), [&] { return bodies_.size() >= count; });
    std::vector<std::vector<std::string>> batches;
    for (const nlohmann::json& body : bodies_) {
      std::vector<std::string> names;
      for (const nlohmann::json& record : body["events"]) names.push_back(record["name"]);
      batches.push_back(names);
    }
    return batches;
  }
  // Every record received so far, in the order they came.
  std::vector<nlohmann::json> Records() {
    std::lock_guard lock(mutex_);
    std::vector<nlohmann::json> records;
    for (const nlohmann::json& body : bodies_) {
      records.insert(records.end(), body["events"].begin(), body["events"].end());
    }
    return records;
  }
  // Takes no lock itself because Records does and returns a copy; std::mutex is not recursive, so
  // locking here as well would deadlock.
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const nlohmann::json& record : Records()) names.push_back(record["name"]);
    return names;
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
  // With 600 seconds until a timed flush, only the third event can set the batch off, and the
  // short retry delay keeps the test quick.
  AnalyticsClient client({.collectorUrl = collector.Url(), .batchSize = 3, .flushSeconds = 600, .retrySeconds = 0.01});
  client.LogEvent("a");
  client.LogEvent("b");
  client.LogEvent("c");
  const std::vector<std::string> batch{"a", "b", "c"};
  // The same three names arrive twice: once answered with 503 and once, after the retry, with 200.
  EXPECT_EQ(collector.Batches(2), (std::vector<std::vector<std::string>>{batch, batch}));
}

TEST(AnalyticsUploadTest, APartialBatchGoesOnceItsOldestEventHasWaitedAndARefusedOneIsDropped) {
  Collector collector({400});
  test::LogCapture log;
  // One event is far below the batch size of 50, so it is the 0.05 s wait that sends it.
  AnalyticsClient client({.collectorUrl = collector.Url(), .batchSize = 50, .flushSeconds = 0.05, .retrySeconds = 0.01});
  client.LogEvent("refused");
  // Waiting for the first batch before logging "next" keeps the two events from sharing one batch.
  ASSERT_EQ(collector.Batches(1).size(), 1u);
  client.LogEvent("next");
  // Unlike the 503 above, a 400 is final: "refused" appears once and the following batch holds
  // only "next".
  EXPECT_EQ(collector.Batches(2), (std::vector<std::vector<std::string>>{{"refused"}, {"next"}}));
  EXPECT_EQ(log.Count(LogLevel::Error, "the collector refused 1 events"), 1);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A data folder whose log file is the uploads' journal, and a collector that answers 200.
class AnalyticsJournalTest : public ::testing::Test {
 protected:
  // Every run gets the same two file names, which is what lets one run pick up where another
  // stopped. The timed flush is put out of reach, so events go either in full batches or as the
  // client is destroyed.
  AnalyticsClient::Options Options(const std::string& collectorUrl, int batchSize = 20) const {
    return {.logFile = folder.File("analytics.jsonl"),
            .cursorFile = folder.File("analytics.cursor"),
            .collectorUrl = collectorUrl,
            .batchSize = batchSize,
            .flushSeconds = 600,
            .retrySeconds = 0.01,
            .finalFlushSeconds = 10};
  }
  // One run of the game: its client logs the events and, as the process ends, goes.
  void Run(const std::string& collectorUrl, const std::vector<std::string>& names, int batchSize = 20) const {
    // The client's destructor, at the end of this function, makes the final flush, so the run is
    // over when Run returns.
    AnalyticsClient client(Options(collectorUrl, batchSize));
    for (const std::string& name : names) client.LogEvent(name);
  }
  // A missing cursor file reads as an empty string.
  std::string Cursor() const {
    std::ifstream in(folder.File("analytics.cursor"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  test::TempFolder folder;
  // With no scripted statuses, each request is answered with 200.
  Collector collector{{}};
};

using Names = std::vector<std::string>;

TEST_F(AnalyticsJournalTest, AShortSessionSendsItsEventsAsItEndsAndNeverAgain) {
  // Ten events stay below the batch size of 20, so they can only leave in the final flush, as one
  // batch.
  Run(collector.Url(), {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"});
  EXPECT_EQ(collector.Batches(1), (std::vector<Names>{{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}}));

  Run(collector.Url(), {"next"});
  // Had the first run not moved the cursor, its ten names would appear here a second time.
  EXPECT_EQ(collector.Names(), (Names{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "next"}));
}

TEST_F(AnalyticsJournalTest, EventsTheCollectorNeverGotGoWithTheNextRunsBatchesEachOnce) {
  test::LogCapture log;
  Run(RefusedUrl("/collect"), {"a", "b", "c", "d", "e"});
  EXPECT_EQ(log.Count(LogLevel::Warning, "5 events wait for the next start"), 1);
  EXPECT_TRUE(collector.Names().empty());

  // Five waiting events and two new ones make seven, sent in threes as 3, 3 and 1. The middle
  // batch joins "d" and "e" from the earlier run with "f" from this one.
  Run(collector.Url(), {"f", "g"}, 3);
  EXPECT_EQ(collector.Batches(3), (std::vector<Names>{{"a", "b", "c"}, {"d", "e", "f"}, {"g"}}));
  EXPECT_EQ(log.Count(LogLevel::Info, "5 events of an earlier run wait to be sent"), 1);

  // A run that logs nothing would still send leftovers, so unchanged names show that the journal
  // is fully delivered.
  Run(collector.Url(), {});
  EXPECT_EQ(collector.Names(), (Names{"a", "b", "c", "d", "e", "f", "g"}));
}

TEST_F(AnalyticsJournalTest, ACollectorThatNeverAnswersHoldsTheExitOnlyForTheFinalFlush) {
  SilentServer silent;
  {
    // The silent server accepts the upload but gives no answer, so the destructor has to give up
    // after 0.2 s and leave the event for the next run.
    AnalyticsClient client(
        {.logFile = folder.File("analytics.jsonl"), .cursorFile = folder.File("analytics.cursor"),
         .collectorUrl = silent.Url("/collect"), .flushSeconds = 600, .finalFlushSeconds = 0.2});
    client.LogEvent("kept");
  }
  Run(collector.Url(), {});
  EXPECT_EQ(collector.Names(), Names{"kept"});
}

TEST_F(AnalyticsJournalTest, ACrashBeforeTheCursorIsWrittenSendsTheBatchAgainUnderTheSameIds) {
  Run(collector.Url(), {});  // the cursor starts at the end of an empty journal
  const std::string before = Cursor();
  Run(collector.Url(), {"a", "b"});
  ASSERT_NE(Cursor(), before);
  // Putting the old cursor back imitates a process that died after the collector took the batch
  // but before the cursor was stored.
  std::ofstream(folder.File("analytics.cursor"), std::ios::trunc) << before;  // as if it never moved

  Run(collector.Url(), {});
  const std::vector<nlohmann::json> records = collector.Records();
  ASSERT_EQ(records.size(), 4u);
  // Whole records are compared, ids included, so a receiver can recognise the repeat by its id.
  EXPECT_EQ(records[2], records[0]);
  EXPECT_EQ(records[3], records[1]);
  EXPECT_NE(records[0]["id"], records[1]["id"]);
}

TEST_F(AnalyticsJournalTest, EveryEventHasAnIdOfItsOwnAcrossRuns) {
  Run(collector.Url(), {"a", "b", "c"});
  Run(collector.Url(), {"a", "b", "c"});
  // A set drops repeats, so six ids from two runs of three events prove that none was used twice,
  // even for equal names.
  std::set<std::string> ids;
  for (const nlohmann::json& record : Records(folder.File("analytics.jsonl"))) ids.insert(record["id"]);
  EXPECT_EQ(ids.size(), 6u);
}

TEST_F(AnalyticsJournalTest, ACursorThatDoesNotFitTheJournalSendsOnlyNewEvents) {
  // Leaves one undelivered record at the head of the journal, which the bad cursors below must
  // neither send nor alter.
  Run(RefusedUrl("/collect"), {"lost"});
  const std::string journal = Lines(folder.File("analytics.jsonl")).at(0);
  const struct {
    const char* what;
    std::string cursor;
  } cases[] = {{"not a number", "soon"},
               {"beyond the journal", "999999"},
               {"inside a line", "7"},
               {"negative", "-1"}};
  // The offset "7" lies inside the first record, since a journal line is longer than that. No row
  // can tell what was already delivered, so old events are passed over to avoid sending them
  // twice.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder.File("analytics.cursor"), std::ios::trunc) << c.cursor;
    test::LogCapture log;
    // A new collector for each row starts with no names, so earlier rows cannot show up in the
    // comparison.
    Collector fresh({});
    Run(fresh.Url(), {"new"});
    EXPECT_EQ(fresh.Names(), Names{"new"});
    EXPECT_EQ(log.Count(LogLevel::Warning, "does not fit"), 1);
    // The cursor was set right: nothing is left for the next run.
    Run(fresh.Url(), {});
    EXPECT_EQ(fresh.Names(), Names{"new"});
    EXPECT_EQ(Lines(folder.File("analytics.jsonl")).at(0), journal);
  }
}

TEST_F(AnalyticsJournalTest, ALineACrashCutShortIsSkippedAndTheNextRecordStartsALineOfItsOwn) {
  Run(RefusedUrl("/collect"), {"whole"});
  // The text is appended without a closing quote or a line break, as a crash in the middle of a
  // write would leave it.
  std::ofstream(folder.File("analytics.jsonl"), std::ios::app) << R"({"id": "x-1", "name": "cu)";
  test::LogCapture log;
  Run(collector.Url(), {"after"});
  EXPECT_EQ(collector.Names(), (Names{"whole", "after"}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "skipped 1 unreadable lines"), 1);
  const std::vector<std::string> lines = Lines(folder.File("analytics.jsonl"));
  // The damaged line stays in the file between the two good ones. Without a line break added
  // first, "after" would have been glued to it and lost as well.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["name"], "after");
}

}  // namespace
}  // namespace engine
