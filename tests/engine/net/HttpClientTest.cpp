/*
 * Checks an HTTP client against loopback servers, a refused port and local files: what comes back,
 * how failures read, in which order and on which thread callbacks run, and how addresses are
 * escaped. Tests on the fixture hand requests or work to the client and then run engine frames,
 * because the outcome is delivered during a frame. The later tests do without an engine and use a
 * client of their own, its static functions or the free escaping function. The time-out setting is
 * static state shared by the tests, so those that change it clear it on their way out.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/net/Url.h"
#include "engine/platform/Settings.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace engine {
namespace {

using test::RunFramesUntil;

// An engine with its HTTP client, and the outcome of one request.
class HttpClientTest : public ::testing::Test {
 protected:
  // Members are initialised in the order of their declaration, so `engine` already exists when the
  // system is added and `http` is bound to that system's client.
  HttpClientTest() : http(engine.AddSystem<NetSystem>().http()) {}
  // Settings outlive the fixture; a short time-out left behind by one test would otherwise apply
  // to the next.
  ~HttpClientTest() override { Settings::Clear(); }

  // Turns the asynchronous send into a plain call: the callback stores the outcome in a local and
  // frames run until it is there. If the cap on waiting is reached first, the expectation fails
  // and a default response is returned, so the checks of the caller still run.
  HttpResponse Fetch(HttpRequest request) {
    std::optional<HttpResponse> outcome;
    http.Send(std::move(request), [&](HttpResponse r) { outcome = std::move(r); });
    EXPECT_TRUE(RunFramesUntil(engine, [&] { return outcome.has_value(); }));
    return outcome.value_or(HttpResponse{});
  }

  Engine engine;
  HttpClient& http;
};

TEST_F(HttpClientTest, GetAndPostCarryBodiesAndHeaders) {
  LoopbackServer server;
  server.Get("/hello", [](const LoopbackRequest&, LoopbackResponse& res) {
    res.headers = {{"X-Answer", "42"}};
    res.body = "hi there";
  });
  server.Post("/echo", [](const LoopbackRequest& req, LoopbackResponse& res) {
    // Joins the header and the body, so one comparison in the test shows that both reached the
    // server.
    res.body = req.Header("X-Kind") + ":" + req.body;
  });
  server.Start();

  const HttpResponse got = Fetch({.url = server.Url("/hello")});
  EXPECT_EQ(got.status, 200);
  EXPECT_EQ(got.body, "hi there");
  // Sent as "X-Answer" and asked for in lower case: the lookup ignores the case of header names.
  EXPECT_EQ(got.Header("x-answer"), "42");
  EXPECT_EQ(got.statusLine, "HTTP/1.1 200 OK");
  EXPECT_EQ(got.ErrorText(), "");

  const HttpResponse posted = Fetch({.method = HttpMethod::Post, .url = server.Url("/echo"),
                                     .headers = {{"X-Kind", "batch"}}, .body = "{\"events\":[]}"});
  EXPECT_EQ(posted.status, 200);
  EXPECT_EQ(posted.body, "batch:{\"events\":[]}");
}

TEST_F(HttpClientTest, FailuresComeBackAsErrorTexts) {
  LoopbackServer server;
  server.Get("/to-file", [](const LoopbackRequest&, LoopbackResponse& res) {
    // The answer itself is valid HTTP; the request fails only because the redirect leads to a file
    // address. That is why the case below expects both the status 302 and an error text.
    res.status = 302;
    res.headers = {{"Location", "file:///etc/hostname"}};
  });
  server.Start();
  SilentServer silent;
  Settings::Set("net.timeoutSeconds", "0.3");  // requests without a time-out of their own

  struct Case {
    const char* what;
    HttpRequest request;
    int status;
    const char* errorPart;
  };
  // Status 0 means that no HTTP answer arrived. Some expected parts leave out a first letter, so
  // "onnect" matches "Connect" as well as "connect".
  const Case cases[] = {
      {"404", {.url = server.Url("/missing")}, 404, "HTTP/1.1 404 Not Found"},
      {"silent server", {.url = silent.Url("/")}, 0, "timed out"},
      {"own time-out", {.url = silent.Url("/"), .timeoutSeconds = 0.2}, 0, "timed out"},
      {"refused", {.url = RefusedUrl("/")}, 0, "onnect"},
      {"file address", {.url = "file:///etc/hostname"}, 0, "rotocol"},
      {"redirect to a file", {.url = server.Url("/to-file")}, 302, "rotocol"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const HttpResponse r = Fetch(c.request);
    EXPECT_EQ(r.status, c.status);
    EXPECT_NE(r.ErrorText().find(c.errorPart), std::string::npos) << r.ErrorText();
  }
}

TEST_F(HttpClientTest, FileAddressesAreReadOnlyWhenAllowed) {
  test::TempFolder folder;
  const std::string file = folder.File("config.json");
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // request reads it.
  std::ofstream(file) << "{\"Key\":\"v\"}";
  const HttpResponse r = Fetch({.url = "file://" + file, .allowFileUrl = true});
  EXPECT_EQ(r.ErrorText(), "");
  EXPECT_EQ(r.body, "{\"Key\":\"v\"}");
}

TEST_F(HttpClientTest, CallbacksRunInPollOnTheCallingThreadInOrderUnlessCancelled) {
  LoopbackServer server;
  server.Get("/n", [](const LoopbackRequest& req, LoopbackResponse& res) { res.body = req.Param("i"); });
  server.Start();

  const std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> order;
  bool offThread = false;
  http.Send({.url = server.Url("/n?i=1")}, [&](HttpResponse r) {
    offThread |= std::this_thread::get_id() != main;
    order.push_back(r.body);
  });
  const HttpClient::RequestId dropped = http.Send({.url = server.Url("/n?i=2")}, [&](HttpResponse r) {
    order.push_back("cancelled " + r.body);
  });
  // No frame has run since the send, so the callback cannot have been called yet. Cancelling takes
  // the request out of the count at once: 2 becomes 1.
  http.Cancel(dropped);
  EXPECT_EQ(http.pendingCount(), 1u);
  // Waits for an entry of either kind, so a cancelled callback that ran all the same would show up
  // in `order`.
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return !order.empty(); }));
  EXPECT_FALSE(offThread);

  // A posted task runs after what finished before it, in the next frame, never at once.
  bool ran = false;
  // The thread is joined first, so the task is certain to be posted before `ran` is checked; it
  // still has to wait for the next frame.
  std::thread([&] { http.Post([&] { order.push_back("posted"); ran = true; }); }).join();
  EXPECT_FALSE(ran);
  engine.Frame(1.0 / 60.0);
  EXPECT_TRUE(ran);
  EXPECT_EQ(order, (std::vector<std::string>{"1", "posted"}));
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpClientTest, AnAnswerOverTheRequestsLimitFailsAndOneAtItArrives) {
  LoopbackServer server;
  server.Get("/ten", [](const LoopbackRequest&, LoopbackResponse& res) { res.body = "0123456789"; });
  server.Start();
  test::TempFolder folder;
  const std::string file = folder.File("ten.txt");
  std::ofstream(file) << "0123456789";

  // Both sources hold ten bytes: a limit of 10 just admits them and a limit of 9 is one too small,
  // over HTTP and from a file alike.
  for (const std::string& url : {server.Url("/ten"), "file://" + file}) {
    SCOPED_TRACE(url);
    EXPECT_EQ(Fetch({.url = url, .maxBodyBytes = 10, .allowFileUrl = true}).body, "0123456789");
    const HttpResponse refused = Fetch({.url = url, .maxBodyBytes = 9, .allowFileUrl = true});
    EXPECT_EQ(refused.networkError, "the answer is larger than 9 bytes");
    // What was read before the limit was passed is not handed on with the error.
    EXPECT_EQ(refused.body, "");
  }
}

TEST_F(HttpClientTest, PostedWorkRunsBesideTheCallerInOrderAndItsTaskInPoll) {
  const std::thread::id caller = std::this_thread::get_id();
  // Starts true and is combined with "and", so a single job on the caller's thread makes it false
  // for good. It is atomic because the jobs write it from another thread while the test holds it
  // too.
  std::atomic<bool> offThread{true};
  std::vector<int> tasks;
  for (int i = 0; i < 3; ++i) {
    // The outer function is the job and runs off the caller's thread; the task it returns runs on
    // the caller's thread during a frame. Both copy `i`, since the loop variable is gone by the
    // time they run.
    http.PostWork([&, i]() -> HttpClient::Task {
      offThread = offThread && std::this_thread::get_id() != caller;
      return [&, i] {
        EXPECT_EQ(std::this_thread::get_id(), caller);
        tasks.push_back(i);
      };
    });
  }
  http.PostWork([] { return HttpClient::Task{}; });  // no task to run
  ASSERT_TRUE(RunFramesUntil(engine, [&] { return tasks.size() == 3; }));
  EXPECT_TRUE(offThread);
  EXPECT_EQ(tasks, (std::vector<int>{0, 1, 2}));
}

TEST(HttpClientLifetimeTest, WorkPostedBeforeTheClientGoesStillRunsButNotItsTask) {
  std::atomic<int> done{0};
  bool taskRan = false;
  {
    // Leaving this block destroys the client. The count of 5 is read right afterwards, so the
    // destructor has to wait for the queued jobs; their tasks are dropped because nothing polls
    // the client.
    HttpClient http;
    for (int i = 0; i < 5; ++i) {
      http.PostWork([&]() -> HttpClient::Task {
        ++done;
        return [&] { taskRan = true; };
      });
    }
  }
  EXPECT_EQ(done, 5);
  EXPECT_FALSE(taskRan);
}

TEST(HttpTimeoutSettingTest, AnInvalidTimeOutIsRefusedOnceAndTheDefaultTaken) {
  // There is no fixture here to clear the settings, so the destructor of a local does it, however
  // the test ends.
  struct Restore {
    ~Restore() { Settings::Clear(); }
  } restore;
  EXPECT_EQ(HttpClient::TimeoutSetting(), HttpClient::kDefaultTimeoutSeconds);
  Settings::Set("net.timeoutSeconds", "2.5");
  EXPECT_EQ(HttpClient::TimeoutSetting(), 2.5);

  // Covers both sides of the range (0 is below 0.001, 3601 is just above 3600), values that parse
  // but are not finite, and texts that are no number.
  for (const char* invalid : {"0", "-3", "nan", "inf", "-inf", "1e30", "3601", "soon", ""}) {
    SCOPED_TRACE(invalid);
    Settings::Set("net.timeoutSeconds", invalid);
    test::LogCapture log;
    EXPECT_EQ(HttpClient::TimeoutSetting(), HttpClient::kDefaultTimeoutSeconds);
    // A second read of the same invalid value takes the default without another warning, so the
    // count stays at 1. The next value in the list warns anew.
    EXPECT_EQ(HttpClient::TimeoutSetting(), HttpClient::kDefaultTimeoutSeconds);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "\"net.timeoutSeconds\" = \"" + std::string(invalid) +
                                               "\" is not a number of seconds from 0.001 to 3600; using 30"),
              1);
  }
}

TEST(HttpPerformTest, BlocksOnItsThreadAndStopsWhenAborted) {
  LoopbackServer server;
  server.Get("/x", [](const LoopbackRequest&, LoopbackResponse& res) { res.body = "x"; });
  server.Start();
  // No engine and no frames are involved: the call returns the response itself.
  EXPECT_EQ(HttpClient::Perform({.url = server.Url("/x")}).body, "x");

  SilentServer silent;
  // Set before the call begins. The time-out of 60 s is far off, so that the flag is what ends the
  // request.
  std::atomic<bool> abort{true};
  const HttpResponse aborted = HttpClient::Perform({.url = silent.Url("/"), .timeoutSeconds = 60}, &abort);
  EXPECT_NE(aborted.networkError, "");
}

TEST(UrlEscapeTest, KeepsUnreservedCharactersAndEncodesTheRest) {
  EXPECT_EQ(UrlEscape("com.torvane.lu_2-x~"), "com.torvane.lu_2-x~");
  // Escaping works on bytes: the last letter takes two in UTF-8 and becomes %C3%A9.
  EXPECT_EQ(UrlEscape("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
  EXPECT_EQ(UrlEscape(""), "");
}

}  // namespace
}  // namespace engine
