#include "engine/services/RemoteConfigClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>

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
    engine.AddSystem<NetSystem>();
    server.Get("/config", [this](const LoopbackRequest&, LoopbackResponse& res) {
      ++requests;
      res.status = status;
      if (!retryAfter.empty()) res.headers = {{"Retry-After", retryAfter}};
      res.body = body;
    });
    server.Start();
  }

  RemoteConfigClient::Options Options() const { return {.url = server.Url("/config"), .cacheFile = folder.File("cache.json")}; }

  FetchTask Fetch(RemoteConfigClient& client, std::chrono::seconds cacheExpiration = 0s) {
    std::optional<FetchTask> task;
    client.FetchAsync(cacheExpiration, [&](const FetchTask& t) { task = t; });
    EXPECT_TRUE(test::RunFramesUntil(engine, [&] { return task.has_value(); }));
    return task.value_or(FetchTask{});
  }

  bool Activate(RemoteConfigClient& client) {
    std::optional<bool> activated;
    client.ActivateAsync([&](bool a) { activated = a; });
    EXPECT_TRUE(test::RunFramesUntil(engine, [&] { return activated.has_value(); }));
    return activated.value_or(false);
  }

  Engine engine;
  test::TempFolder folder;
  LoopbackServer server;
  std::atomic<int> requests{0};
  int status = 200;
  std::string retryAfter;
  std::string body = R"({"Key": "value", "SelfGamesConfig": "<SelfGames/>"})";
};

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
    EXPECT_FALSE(got.has_value());
    engine.Frame(1.0 / 60.0);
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
  RemoteConfigClient restarted(Options());
  EXPECT_EQ(restarted.GetValue("Key"), "value");
  EXPECT_EQ(restarted.Info().fetchTime, client.Info().fetchTime);
  EXPECT_TRUE(Activate(restarted));
  EXPECT_EQ(restarted.GetValue("Key"), "newer");
}

TEST_F(RemoteConfigClientTest, ARecentFetchWithinTheCacheExpirationNeedsNoServer) {
  RemoteConfigClient client(Options());
  Fetch(client);
  ASSERT_EQ(requests, 1);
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
  EXPECT_GE(info.throttledEndTime, before + 3599s);
  EXPECT_LE(info.throttledEndTime, Clock::now() + 3601s);

  // Until then no request leaves, not even after a restart.
  status = 200;
  RemoteConfigClient restarted(Options());
  EXPECT_TRUE(Fetch(restarted).IsFaulted());
  EXPECT_EQ(restarted.Info().lastFetchFailureReason, FetchFailureReason::Throttled);
  EXPECT_EQ(requests, 1);
}

TEST_F(RemoteConfigClientTest, BadAnswersFailWithAnErrorAndKeepTheActiveValues) {
  RemoteConfigClient client(Options());
  Fetch(client);
  Activate(client);
  const struct {
    const char* what;
    int status;
    const char* retryAfter;
    const char* body;
  } cases[] = {{"server error", 500, "", "{}"},
               {"429 without a retry time", 429, "", "{}"},
               {"not JSON", 200, "", "<html>"},
               {"not an object", 200, "", "[1, 2]"},
               {"a value that is not text", 200, "", R"({"Key": 1})"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    status = c.status;
    retryAfter = c.retryAfter;
    body = c.body;
    const FetchTask task = Fetch(client);
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_NE(task.error, "");
    EXPECT_EQ(client.Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(client.Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_FALSE(Activate(client));
    EXPECT_EQ(client.GetValue("Key"), "value");
  }

  RemoteConfigClient unreachable({.url = RefusedUrl("/config")});
  EXPECT_TRUE(Fetch(unreachable).IsFaulted());
  EXPECT_EQ(unreachable.Info().lastFetchFailureReason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigClientTest, AFileAddressServesTheConfiguration) {
  const std::string file = folder.File("remote.json");
  std::ofstream(file) << R"({"Key": "from a file"})";
  RemoteConfigClient client({.url = "file://" + file});
  EXPECT_FALSE(Fetch(client).IsFaulted());
  Activate(client);
  EXPECT_EQ(client.GetValue("Key"), "from a file");
}

}  // namespace
}  // namespace engine
