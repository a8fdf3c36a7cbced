/*
 * Tests the remote configuration client through fetching, activating, throttling and its cache
 * file, using a loopback server or file addresses as the source. A fetched set of values waits
 * until it is activated, and both the active and the waiting set, along with the fetch and
 * throttle times, are kept in the cache across restarts. Results arrive through callbacks while
 * the engine runs frames, so the fixture's Fetch and Activate run frames until the callback has
 * come. Tests steer the server by changing the fixture's status, header and body between fetches,
 * and use the request count to tell a served answer from one that needed no server.
 */
#include "engine/services/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::system_clock;

// An engine with its HTTP client, a configuration server counting its requests, and a cache folder.
class RemoteConfigClientTest : public ::testing::Test {
 protected:
  RemoteConfigClientTest() {
    engine->AddSystem<NetSystem>();
    server.Get("/config", [this](const LoopbackRequest&, LoopbackResponse& res) {
      // Counted on the server's side while the test thread reads it, hence the atomic.
      ++requests;
      res.status = status;
      // An empty text leaves the header out altogether, which the case of a 429 without a retry
      // time relies on.
      if (!retryAfter.empty()) res.headers = {{"Retry-After", retryAfter}};
      res.body = body;
    });
    server.Start();
  }

  RemoteConfigClient::Options Options() const { return {.url = server.Url("/config"), .cacheFile = CacheFile()}; }
  std::string CacheFile() const { return folder.File("cache.json"); }

  // The default expiration of zero accepts no earlier fetch as recent enough, so the server is
  // asked unless a throttle forbids it.
  FetchTask Fetch(RemoteConfigClient& client, std::chrono::seconds cacheExpiration = 0s) {
    std::optional<FetchTask> task;
    client.FetchAsync(cacheExpiration, [&](const FetchTask& t) { task = t; });
    EXPECT_TRUE(test::RunFramesUntil(*engine, [&] { return task.has_value(); }));
    // If the callback never came, the expectation above has already failed the test; the default
    // task avoids reading an empty optional.
    return task.value_or(FetchTask{});
  }

  // Returns whether waiting values became the active ones, so false also covers the ordinary case
  // of nothing new.
  bool Activate(RemoteConfigClient& client) {
    std::optional<bool> activated;
    client.ActivateAsync([&](bool a) { activated = a; });
    EXPECT_TRUE(test::RunFramesUntil(*engine, [&] { return activated.has_value(); }));
    return activated.value_or(false);
  }

  // The process ends, its engine with it (whose NetSystem finishes writing the cache), and a new
  // one starts.
  void Restart() {
    engine.reset();
    engine.emplace();
    engine->AddSystem<NetSystem>();
  }

  // Held in an optional so that Restart can destroy and rebuild it within one test; std::in_place
  // creates the first engine at once.
  std::optional<Engine> engine{std::in_place};
  test::TempFolder folder;
  LoopbackServer server;
  std::atomic<int> requests{0};
  int status = 200;
  std::string retryAfter;
  std::string body = R"({"Key": "value", "SelfGamesConfig": "<SelfGames/>"})";
};

// Binary mode keeps the bytes as they are, so a file can be compared exactly with what was
// written.
std::string ReadFile(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files in `folder` whose names start with `prefix`.
std::vector<std::string> FilesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(prefix)) files.push_back(entry.path().string());
  }
  return files;
}

TEST_F(RemoteConfigClientTest, TheDependencyCheckNamesItsStatusInTheNextFrame) {
  const struct {
    std::string url;
    DependencyStatus status;
  } cases[] = {{"", DependencyStatus::UnavailableMissing},
               {"ftp://example.org/config", DependencyStatus::UnavailableInvalid},
               {"HTTP://127.0.0.1/config", DependencyStatus::Available},
               {"file:///etc/config.json", DependencyStatus::Available}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    RemoteConfigClient client({.url = c.url});
    std::optional<DependencyStatus> got;
    client.CheckDependenciesAsync([&](DependencyStatus s) { got = s; });
    // The callback must not run inside the call itself, even though the answer needs no network;
    // it comes with the next frame.
    EXPECT_FALSE(got.has_value());
    engine->Frame(1.0 / 60.0);
    EXPECT_EQ(got, c.status);
  }
  EXPECT_EQ(Name(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

TEST_F(RemoteConfigClientTest, FetchedValuesAreReadOnceActivatedAndSurviveARestart) {
  RemoteConfigClient client(Options());
  const Clock::time_point before = Clock::now();
  const FetchTask task = Fetch(client);
  EXPECT_FALSE(task.IsFaulted());
  EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Success);
  // The second of slack allows for a fetch time kept more coarsely than the clock's own ticks.
  EXPECT_GE(client.Info().fetchTime, before - 1s);
  EXPECT_EQ(client.GetValue("Key"), std::nullopt);  // fetched, not active yet

  EXPECT_TRUE(Activate(client));
  EXPECT_EQ(client.GetValue("Key"), "value");
  EXPECT_EQ(client.GetValue("Missing"), std::nullopt);
  EXPECT_EQ(client.ActivatedKeys(), (std::vector<std::string>{"Key", "SelfGamesConfig"}));
  EXPECT_FALSE(Activate(client));  // nothing new

  // A fetch not activated before the restart is still waiting after it.
  body = R"({"Key": "newer"})";
  Fetch(client);
  Restart();
  RemoteConfigClient restarted(Options());
  EXPECT_EQ(restarted.GetValue("Key"), "value");
  // Exact equality shows that the fetch time loses nothing on its way through the cache file.
  EXPECT_EQ(restarted.Info().fetchTime, client.Info().fetchTime);
  // True here means that the waiting values were read back from the cache, since this client has
  // fetched nothing itself.
  EXPECT_TRUE(Activate(restarted));
  EXPECT_EQ(restarted.GetValue("Key"), "newer");
}

TEST_F(RemoteConfigClientTest, ARecentFetchWithinTheCacheExpirationNeedsNoServer) {
  RemoteConfigClient client(Options());
  Fetch(client);
  ASSERT_EQ(requests, 1);
  // The last fetch is moments old, well within 3600 s, so this succeeds while the count stays at
  // one. Zero seconds then forces a second request.
  EXPECT_FALSE(Fetch(client, 3600s).IsFaulted());
  EXPECT_EQ(requests, 1);
  Fetch(client, 0s);
  EXPECT_EQ(requests, 2);
}

TEST_F(RemoteConfigClientTest, A429WithRetryAfterThrottlesUntilItsEnd) {
  RemoteConfigClient client(Options());
  status = 429;
  retryAfter = "3600";
  const Clock::time_point before = Clock::now();
  EXPECT_TRUE(Fetch(client).IsFaulted());
  ConfigInfo info = client.Info();
  EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
  EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
  // The end should lie 3600 s after the answer, which came between `before` and now; a second on
  // each side absorbs rounding.
  EXPECT_GE(info.throttledEndTime, before + 3599s);
  EXPECT_LE(info.throttledEndTime, Clock::now() + 3601s);

  // Until then no request leaves, not even after a restart.
  status = 200;
  // The server would answer 200 by now, so only a throttle read back from the cache can make the
  // next fetch fail.
  Restart();
  RemoteConfigClient restarted(Options());
  EXPECT_TRUE(Fetch(restarted).IsFaulted());
  EXPECT_EQ(restarted.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(requests, 1);
}

TEST_F(RemoteConfigClientTest, ARetryAfterBeyondADayThrottlesForADayAndOneInThePastNotAtAll) {
  status = 429;
  // The first number is some three thousand years in seconds and the second does not fit in 64
  // bits, so clamping must come before any arithmetic that could overflow. The last two rows give
  // the time as an HTTP date.
  const struct {
    const char* retryAfter;
    std::chrono::seconds throttle;
  } cases[] = {{"99999999999", 24h},
               {"99999999999999999999999999", 24h},
               {"Fri, 31 Dec 9999 23:59:59 GMT", 24h},
               {"Thu, 01 Jan 1970 00:00:00 GMT", 0s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.retryAfter);
    // Without a cache file each row's client starts unthrottled; a shared cache would carry the
    // first row's day over to the rest.
    RemoteConfigClient client({.url = server.Url("/config")});
    retryAfter = c.retryAfter;
    const Clock::time_point before = Clock::now();
    EXPECT_TRUE(Fetch(client).IsFaulted());
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
    // For the date in 1970 the throttle is 0 s, so its end must be about now: the reason is still
    // Throttled, but nothing is held back.
    EXPECT_GE(client.Info().throttledEndTime, before + c.throttle - 1s);
    EXPECT_LE(client.Info().throttledEndTime, Clock::now() + c.throttle);
  }
}

TEST_F(RemoteConfigClientTest, BadAnswersFailWithTheirCauseAndKeepTheActiveValues) {
  RemoteConfigClient client(Options());
  // Puts a good value in place first, so that each failure below has something it could wrongly
  // replace.
  Fetch(client);
  Activate(client);
  // Such nesting could exhaust the stack of a recursive parser, so the answer has to be refused
  // for its depth.
  const std::string deep = "{\"Key\": " + std::string(70000, '[') + std::string(70000, ']') + "}";
  const struct {
    const char* what;
    int status;
    const char* retryAfter;
    std::string body;
    const char* cause;
  } cases[] = {{"server error", 500, "", "{}", "HTTP/1.1 500 Internal Server Error"},
               {"429 without a retry time", 429, "", "{}", "HTTP/1.1 429 Too Many Requests"},
               {"redirect with nowhere to go", 302, "", "{}", "HTTP/1.1 302 Found"},
               {"not JSON", 200, "", "<html>", "the answer is not JSON: parse error at line 1, column 1"},
               {"not an object", 200, "", "[1, 2]", "the answer is not a JSON object"},
               {"a value that is not text", 200, "", R"({"Key": 1})",
                "the value of \"Key\" in the answer is not a text"},
               {"nested 70 000 deep", 200, "", deep, "the answer is nested more than 1 deep"}};
  // All rows share one client, so none may start a throttle: a 429 without a retry time counts as
  // a plain Error, and the next row's request still goes out.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    status = c.status;
    retryAfter = c.retryAfter;
    body = c.body;
    const FetchTask task = Fetch(client);
    EXPECT_TRUE(task.IsFaulted());
    // Only the beginning is compared, because the JSON library adds its own details after the
    // position.
    EXPECT_TRUE(task.error.starts_with(c.cause)) << task.error;
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Error);
    // A failed fetch must leave nothing waiting, otherwise this would replace the good values.
    EXPECT_FALSE(Activate(client));
    EXPECT_EQ(client.GetValue("Key"), "value");
  }
}

TEST_F(RemoteConfigClientTest, NetworkFailuresFailWithTheirCause) {
  SilentServer silent;
  // The 0.2 s limit keeps the unanswered case short. Each row expects only a part of the message,
  // since the surrounding words belong to the network layer.
  const struct {
    const char* what;
    RemoteConfigClient::Options options;
    const char* causePart;
  } cases[] = {{"refused", {.url = RefusedUrl("/config")}, "Couldn't connect"},
               {"no answer", {.url = silent.Url("/config"), .timeoutSeconds = 0.2}, "timed out"},
               {"no such file", {.url = "file://" + folder.File("missing.json")}, "Couldn't open file"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RemoteConfigClient client(c.options);
    const FetchTask task = Fetch(client);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.error.find(c.causePart), std::string::npos) << task.error;
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Error);
  }
}

TEST_F(RemoteConfigClientTest, AnAnswerOfMoreThanOneMebibyteIsRefusedWhereverItComesFrom) {
  // The answer without its value takes 11 bytes, so `answer(n)` pads the value with n - 11
  // characters to reach exactly n bytes.
  const std::string frame = R"({"Key": ""})";
  const auto answer = [&](size_t bytes) {
    return R"({"Key": ")" + std::string(bytes - frame.size(), 'x') + R"("})";
  };
  const std::string file = folder.File("remote.json");
  // Both the server's body and the file are written in each round, so the same checks hold
  // whichever address is in use.
  for (const std::string& url : {server.Url("/config"), "file://" + file}) {
    SCOPED_TRACE(url);
    RemoteConfigClient client({.url = url});
    // Exactly the limit is accepted, and the single byte added further down is refused.
    body = answer(RemoteConfigClient::kMaxAnswerBytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << body;
    EXPECT_FALSE(Fetch(client).IsFaulted());
    EXPECT_TRUE(Activate(client));
    EXPECT_EQ(client.GetValue("Key")->size(), RemoteConfigClient::kMaxAnswerBytes - frame.size());

    body = answer(RemoteConfigClient::kMaxAnswerBytes + 1);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << body;
    const FetchTask refused = Fetch(client);
    EXPECT_TRUE(refused.IsFaulted());
    EXPECT_EQ(refused.error, "the answer is larger than 1 MiB");
  }
}

TEST_F(RemoteConfigClientTest, ADamagedCacheIsMovedAsideAndTheClientStartsWithoutIt) {
  // One brace and 70000 nested ones are opened, and 70001 are closed, so the text is balanced and
  // only its depth is at fault.
  std::string nested = "{";
  for (int i = 0; i < 70000; ++i) nested += "\"active\": {";
  nested += std::string(70001, '}');
  // The largest cache is an object holding nothing but spaces, valid JSON that can only be refused
  // for its size.
  const struct {
    const char* what;
    std::string cache;
    const char* damage;
  } cases[] = {
      {"a text for a time", R"({"active": {"Key": "v"}, "fetchTime": "soon"})", "\"fetchTime\" is not a number"},
      {"null for a time", R"({"throttledUntil": null})", "\"throttledUntil\" is not a number"},
      {"a boolean for a time", R"({"fetchTime": true})", "\"fetchTime\" is not a number"},
      {"a number for a boolean", R"({"fetchedWaiting": 1})", "\"fetchedWaiting\" is not a boolean"},
      {"a number for a text", R"({"active": {"Key": 5}})", "the value of \"Key\" in \"active\" is not a text"},
      {"a list for the values", R"({"fetched": ["Key"]})", "\"fetched\" is not a JSON object"},
      {"not an object", "[]", "not a JSON object"},
      {"cut short", R"({"active": {"Key": "v)", "not JSON: parse error"},
      {"nested 70 000 deep", nested, "nested more than 2 deep"},
      {"larger than any cache", "{" + std::string(4 * RemoteConfigClient::kMaxAnswerBytes, ' ') + "}",
       "larger than any cache"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Written before the client is made, because the constructor is what reads the cache and
    // reports the damage.
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << c.cache;
    test::LogCapture log;
    RemoteConfigClient client(Options());
    // First the total and then the matching text are counted, so the damage is reported once and
    // no other error comes with it.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "is damaged (" + std::string(c.damage)), 1) << log.Lines().at(0).text;
    EXPECT_EQ(client.GetValue("Key"), std::nullopt);
    EXPECT_EQ(client.Info().fetchTime, Clock::time_point{});

    const std::vector<std::string> aside = FilesStartingWith(folder.path(), "cache.json.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    // EXPECT_EQ would print both texts on a mismatch, and some of these run to megabytes.
    EXPECT_TRUE(ReadFile(aside[0]) == c.cache);  // kept as it was found
    EXPECT_FALSE(std::filesystem::exists(CacheFile()));
    // Removed so that the next row again finds exactly one moved-aside file.
    std::filesystem::remove(aside[0]);

    // The next start finds the cache the client wrote after a good fetch.
    EXPECT_FALSE(Fetch(client).IsFaulted());
    // Ending the engine finishes the cache write, so the client created next reads a complete
    // file.
    Restart();
    RemoteConfigClient restarted(Options());
    EXPECT_TRUE(Activate(restarted));
    EXPECT_EQ(restarted.GetValue("Key"), "value");
    // The engine goes first, so that no cache write still under way can bring the file back after
    // it is removed.
    Restart();
    std::filesystem::remove(CacheFile());
  }
}

TEST_F(RemoteConfigClientTest, CachedTimesOutOfRangeAreClampedToNowAndADayOfThrottling) {
  // These are proper JSON numbers, only out of range, so they are clamped and the cache is kept,
  // unlike the wrongly typed times of the previous test. 18446744073709551615 is the largest
  // unsigned 64-bit value, and the first row goes beyond even that.
  const struct {
    const char* what;
    const char* times;
    std::chrono::seconds throttle;  // from now
  } cases[] = {{"a throttle three billion years long", R"("throttledUntil": 99999999999999999999)", 24h},
               {"the largest unsigned throttle", R"("throttledUntil": 18446744073709551615)", 24h},
               {"a throttle of 1e300 milliseconds", R"("throttledUntil": 1e300)", 24h},
               {"a throttle that ended before 1970", R"("throttledUntil": -5)", 0s},
               {"a fetch in the far future", R"("fetchTime": 9000000000000000000)", 0s},
               {"a fetch 1e300 milliseconds on", R"("fetchTime": 1e300)", 0s}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(CacheFile(), std::ios::binary | std::ios::trunc) << "{" << c.times << "}";
    test::LogCapture log;
    const Clock::time_point before = Clock::now();
    RemoteConfigClient client(Options());
    const ConfigInfo info = client.Info();
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_LE(info.fetchTime, Clock::now());
    // Without a throttle any end from the clock's epoch up to now will do. With one, the end must
    // be 24 hours from now, give or take a second.
    EXPECT_GE(info.throttledEndTime, c.throttle > 0s ? before + c.throttle - 1s : Clock::time_point{});
    EXPECT_LE(info.throttledEndTime, Clock::now() + c.throttle);

    // A day's throttle keeps the server unasked; none lets the fetch through.
    const int asked = requests;
    EXPECT_EQ(Fetch(client).IsFaulted(), c.throttle > 0s);
    // A row with a day's throttle leaves the count as it was, while a row without one adds exactly
    // one request.
    EXPECT_EQ(requests, asked + (c.throttle > 0s ? 0 : 1));
  }
}

TEST_F(RemoteConfigClientTest, AFileAddressServesTheConfiguration) {
  const std::string file = folder.File("remote.json");
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // client reads it.
  std::ofstream(file) << R"({"Key": "from a file"})";
  RemoteConfigClient client({.url = "file://" + file});
  EXPECT_FALSE(Fetch(client).IsFaulted());
  Activate(client);
  EXPECT_EQ(client.GetValue("Key"), "from a file");
}

}  // namespace
}  // namespace engine
