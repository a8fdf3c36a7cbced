/*
 * Runs remote configuration fetches against a loopback server and checks the outcome handed to the
 * callback, the log lines, the held-back events and the values read afterwards. A test sets the
 * server's answer in the fixture's fields, starts a fetch and runs engine frames until the
 * callback has been called. The server's handler shares those fields with the test through one
 * mutex and condition variable, which also lets a test hold answers back and overlap two fetches.
 * The last tests put a manager and a bench component in front of the same machinery.
 */
#include "sdk/core/FireBaseRemoteConfig.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <optional>
#include <regex>

#include "engine/core/GameObject.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/core/TestFirebase.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::RemoteConfig {
namespace {

using engine::LastFetchStatus;
using engine::LogLevel;
using Names = std::vector<std::string>;

// A configuration server on loopback; answers can be held back until released, one by one.
class FireBaseRemoteConfigTest : public test::SdkTest {
 protected:
  FireBaseRemoteConfigTest() {
    // Each request takes the next number, starting at 1, and may wait for its release before it is
    // answered. With holding set, Release(1) lets request 1 go while request 2 stays open.
    server.Get("/config", [this](const LoopbackRequest&, LoopbackResponse& res) {
      std::unique_lock lock(mutex);
      const int number = ++received;
      // Wakes the other waiters on the shared condition variable; each one checks its own
      // condition again.
      changed.notify_all();
      // Waiting gives up the mutex, so the test can still call Received and Release, and a second
      // request can be counted while the first is held.
      changed.wait(lock, [&] { return !holding || released >= number; });
      res.status = status;
      // The header is sent only when a test sets a value, so the other tests see an answer without
      // it.
      if (!retryAfter.empty()) res.headers = {{"Retry-After", retryAfter}};
      res.body = body;
    });
    server.Start();
  }
  // Lets go of requests up to number 1000, so that a test which ends early leaves no handler
  // waiting for a release.
  ~FireBaseRemoteConfigTest() override { Release(1000); }

  void Release(int count) {
    std::lock_guard lock(mutex);
    // This is the highest request number that may be answered, not an amount added to the previous
    // one: Release(1) followed by Release(2) frees one request each time.
    released = count;
    changed.notify_all();
  }
  int Received() {
    std::lock_guard lock(mutex);
    return received;
  }

  // Fetches and runs frames until the callback has the outcome.
  LastFetchStatus FetchOnce(FireBaseRemoteConfig& config) {
    std::optional<LastFetchStatus> outcome;
    config.FetchDataAsync([&](LastFetchStatus s) { outcome = s; });
    // EXPECT is used because ASSERT cannot return from a function that has a result. If the frames
    // run out, the helper gives Pending, which the callers' comparisons with Success or Failure
    // reject.
    EXPECT_TRUE(RunFramesUntil([&] { return outcome.has_value(); }));
    return outcome.value_or(LastFetchStatus::Pending);
  }

  // The lines logged with the "Firebase" prefix, in order.
  Names FirebaseLines() const {
    Names lines;
    for (const auto& line : log.Lines()) {
      if (line.text.starts_with("Firebase")) lines.push_back(line.text);
    }
    return lines;
  }

  // The cache file lies in the test's own folder, so a configuration stored by one test cannot
  // supply values to another.
  engine::RemoteConfigClient::Options Options() const { return {.url = server.Url("/config"), .cacheFile = folder.File("cache.json")}; }

  LoopbackServer server;
  std::mutex mutex;
  std::condition_variable changed;
  // While this is false, requests are answered at once and released plays no part.
  bool holding = false;
  // Serves both as the count of requests seen and as the number of the newest one.
  int received = 0;
  int released = 0;
  int status = 200;
  std::string retryAfter;
  // Holds a filled value, an empty one and a piece of XML, so GetValue can be tried on each.
  std::string body = R"({"Key": "value", "Empty": "", "SelfGamesConfig": "<SelfGames/>"})";
};

// Whole seconds in UTC, as in 2024-01-31T08:05:09Z. It is used with regex_match, so text before or
// after the time fails.
const std::regex kIsoTime(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}Z)");

TEST_F(FireBaseRemoteConfigTest, ASuccessfulFetchIsActivatedAndThenReported) {
  engine::RemoteConfigClient client(Options());
  FireBaseRemoteConfig config(client);
  EXPECT_EQ(FetchOnce(config), LastFetchStatus::Success);

  const Names lines = FirebaseLines();
  // The size is asserted first because the lines below are read by index.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "Firebase: Fetching data...");
  EXPECT_EQ(lines[1], "Firebase: FetchComplete");
  EXPECT_EQ(lines[2], "Firebase: Fetch completed successfully!");
  EXPECT_EQ(lines[3], "Firebase LastFetchStatus: Success");
  const std::string loaded = lines[4];
  const std::string prefix = "Firebase: Remote data loaded and ready (last fetch time ";
  ASSERT_TRUE(loaded.starts_with(prefix) && loaded.ends_with(").")) << loaded;
  // The length left after the prefix is shortened by 2 to drop the closing ")." and leave the time
  // alone.
  EXPECT_TRUE(std::regex_match(loaded.substr(prefix.size(), loaded.size() - prefix.size() - 2), kIsoTime)) << loaded;
  // The last name would be 40 characters long with "Success", so it loses its final letter;
  // "Failure" and "Pending" lose theirs in the same way.
  EXPECT_EQ(Events(), (Names{"Firebase_FetchData", "Firebase_FetchData_FetchComplete", "Firebase_FetchData_FetchComplete_Succes"}));
  EXPECT_EQ(client.GetValue("Key"), "value");  // activated before the callback ran
}

TEST_F(FireBaseRemoteConfigTest, AThrottledFetchLogsWhenThrottlingEndsAndReportsFailure) {
  engine::RemoteConfigClient client(Options());
  FireBaseRemoteConfig config(client);
  status = 429;
  // A Retry-After value accompanies the 429 status, and the last log line must then give the end
  // of the throttling as a time.
  retryAfter = "120";
  EXPECT_EQ(FetchOnce(config), LastFetchStatus::Failure);
  const Names lines = FirebaseLines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2], "Firebase: Fetch encountered an error.");
  EXPECT_EQ(lines[3], "Firebase LastFetchStatus: Failure");
  ASSERT_TRUE(lines[4].starts_with("Firebase: Fetch throttled until ")) << lines[4];
  EXPECT_TRUE(std::regex_match(lines[4].substr(std::string("Firebase: Fetch throttled until ").size()), kIsoTime));
  EXPECT_EQ(Events(), (Names{"Firebase_FetchData", "Firebase_FetchData_FetchComplete", "Firebase_FetchData_FetchComplete_Failur"}));
  // No fetch has succeeded in this fresh folder, so there is no value for the key and the caller's
  // default comes back.
  EXPECT_EQ(config.GetValue("Key", "default"), "default");
}

TEST_F(FireBaseRemoteConfigTest, AFailedFetchLogsItsCauseAndKeepsTheActiveConfiguration) {
  engine::RemoteConfigClient client(Options());
  FireBaseRemoteConfig config(client);
  ASSERT_EQ(FetchOnce(config), LastFetchStatus::Success);
  status = 500;
  // The failing answer carries a readable body with another value for the same key. If the client
  // took it in spite of status 500, the last check would read that text instead of "value".
  body = R"({"Key": "from a broken server"})";
  const size_t before = FirebaseLines().size();
  EXPECT_EQ(FetchOnce(config), LastFetchStatus::Failure);
  const Names lines = FirebaseLines();
  // Only the lines after the first fetch are compared; that fetch has logged five of its own.
  EXPECT_EQ(Names(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end()),
            (Names{"Firebase: Fetching data...", "Firebase: FetchComplete", "Firebase: Fetch encountered an error.",
                   "Firebase LastFetchStatus: Failure", "Firebase: Fetch failed for unknown reason",
                   "Firebase: Fetch error: HTTP/1.1 500 Internal Server Error"}));
  EXPECT_TRUE(Logged(LogLevel::Warning, "Firebase: Fetch error: HTTP/1.1 500 Internal Server Error"));
  EXPECT_EQ(Events().back(), "Firebase_FetchData_FetchComplete_Failur");
  EXPECT_EQ(config.GetValue("Key", std::nullopt), "value");
}

TEST_F(FireBaseRemoteConfigTest, AFetchThatEndsWhileALaterOneRunsReportsPending) {
  engine::RemoteConfigClient client(Options());
  FireBaseRemoteConfig config(client);
  // Must be set before the first fetch, or its request would be answered at once and the two would
  // not overlap.
  holding = true;
  std::vector<LastFetchStatus> outcomes;
  config.FetchDataAsync([&](LastFetchStatus s) { outcomes.push_back(s); });
  // Waiting for the first request to arrive fixes the numbering: the second fetch is then certain
  // to be request 2.
  ASSERT_TRUE(RunFramesUntil([&] { return Received() == 1; }));
  config.FetchDataAsync([&](LastFetchStatus s) { outcomes.push_back(s); });
  ASSERT_TRUE(RunFramesUntil([&] { return Received() == 2; }));

  // Request 1 is answered while request 2 is still held. Its callback gets Pending although its
  // own answer has arrived, because the status describes the latest fetch.
  Release(1);
  ASSERT_TRUE(RunFramesUntil([&] { return outcomes.size() == 1; }));
  EXPECT_EQ(outcomes[0], LastFetchStatus::Pending);
  EXPECT_EQ(FirebaseLines().back(), "Firebase: Latest Fetch call still pending.");
  EXPECT_EQ(Events().back(), "Firebase_FetchData_FetchComplete_Pendin");

  Release(2);
  ASSERT_TRUE(RunFramesUntil([&] { return outcomes.size() == 2; }));
  EXPECT_EQ(outcomes[1], LastFetchStatus::Success);
}

TEST_F(FireBaseRemoteConfigTest, GetValueGivesTheDefaultForAMissingOrEmptyValue) {
  engine::RemoteConfigClient client(Options());
  FireBaseRemoteConfig config(client);
  ASSERT_EQ(FetchOnce(config), LastFetchStatus::Success);
  // Drops the names sent by the fetch, so that the list below holds those of GetValue alone.
  Analytics::Analytics::EventList.clear();

  EXPECT_EQ(config.GetValue("Key", "default"), "value");
  EXPECT_EQ(config.GetValue("Empty", "default"), "default");
  EXPECT_EQ(config.GetValue("Missing", std::nullopt), std::nullopt);
  EXPECT_EQ(config.GetValue("SelfGamesConfig", std::nullopt), "<SelfGames/>");
  // Each read sends the general name and then the one with the key, whether or not a value was
  // found.
  EXPECT_EQ(Events(), (Names{"Firebase_GetValue", "Firebase_GetValue_Key", "Firebase_GetValue", "Firebase_GetValue_Empty",
                             "Firebase_GetValue", "Firebase_GetValue_Missing", "Firebase_GetValue",
                             "Firebase_GetValue_SelfGamesConfig"}));
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Fetching Data: value"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Fetching Data: default"));
  // This is the missing key without a default: the absent value is logged as empty text, so the
  // line ends with the space.
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Fetching Data: "));
}

// A manager of its own: the process's one would make analytics ready for the other tests.
TEST_F(FireBaseRemoteConfigTest, TheManagerChecksTheServicesThenFetchesOncePerRun) {
  // Options without an address make the service check end in UnavailableMissing.
  engine::RemoteConfigClient missing({});
  FireBaseMgr unavailable(missing);
  bool called = false;
  unavailable.Init([&](LastFetchStatus) { called = true; });
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Initialize"));
  // The check finishes in a frame, not inside Init, so the flag is still false here.
  EXPECT_FALSE(unavailable.FirebaseInitialized);
  Frames(1);
  EXPECT_TRUE(unavailable.FirebaseInitialized);
  // The two flags differ: FirebaseInitialized says that the check has ended,
  // FirebaseInitializedAvailable that it ended well.
  EXPECT_FALSE(unavailable.FirebaseInitializedAvailable);
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_EQ(Events(), (Names{"InitSDK_InitFirebase", "InitSDK_InitFirebase_UnavailableMissing"}));
  // A few more frames give a wrongly started fetch the chance to show itself in the callback or at
  // the server.
  Frames(3);
  EXPECT_FALSE(called);
  EXPECT_EQ(Received(), 0);

  Analytics::Analytics::EventList.clear();
  engine::RemoteConfigClient client(Options());
  FireBaseMgr services(client);
  std::optional<LastFetchStatus> outcome;
  services.Init([&](LastFetchStatus s) { outcome = s; });
  ASSERT_TRUE(RunFramesUntil([&] { return outcome.has_value(); }));
  EXPECT_EQ(outcome, LastFetchStatus::Success);
  EXPECT_TRUE(services.FirebaseInitializedAvailable);
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Available"));
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Initialize Analytics"));
  // The fetch is started before the availability is reported, which is why Firebase_FetchData
  // stands ahead of InitSDK_InitFirebase_Available.
  EXPECT_EQ(Events(), (Names{"InitSDK_InitFirebase", "Firebase_FetchData", "InitSDK_InitFirebase_Available",
                             "Firebase_FetchData_FetchComplete", "Firebase_FetchData_FetchComplete_Succes"}));

  // The same manager is initialised again. Its callback fails the test if it runs, and the counts
  // below show that neither a request nor an event was added.
  services.Init([&](LastFetchStatus) { ADD_FAILURE() << "fetched twice"; });
  Frames(3);
  EXPECT_EQ(Received(), 1);
  EXPECT_EQ(Events().size(), 5u);
}

TEST_F(FireBaseRemoteConfigTest, TheBenchComponentLogsTheTestValueWithItsDefault) {
  auto* bench = engine::GameObject::Create("bench")->AddComponent<TestFirebase>();
  // Called before the services are initialised, so the value logged is the default, "0".
  bench->FetchData();
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: test value: 0"));
  bench->InitFirebase();  // its own manager: no address is set here, so nothing is fetched
  Frames(1);
  EXPECT_TRUE(Logged(LogLevel::Info, "Firebase: Could not resolve all Firebase dependencies: UnavailableMissing"));
  EXPECT_EQ(Received(), 0);
}

}  // namespace
}  // namespace ZentuSDK::RemoteConfig
