/*
 * Runs HttpDownload's routine on a component against loopback endpoints that answer, stay silent
 * or refuse. Download starts the routine, runs frames until the callback has been called and
 * returns what it was given, where nullopt stands for failure. The callback also notes how many
 * analytics events existed at that moment, which lets the tests check that the data is delivered
 * before the outcome is reported.
 */
#include "sdk/tools/HttpDownload.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/SdkTools.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Tools {
namespace {

// A component that runs the downloads' routines.
class Downloader final : public engine::Component {};

class HttpDownloadTest : public test::SdkTest {
 protected:
  HttpDownloadTest() {
    server.Get("/picture.png", [](const LoopbackRequest&, LoopbackResponse& res) {
      // The length is given because the body holds a zero byte; without it the string would end
      // after "PNG", at 4 bytes instead of 7.
      res.body = std::string("\x89PNG\0\1\2", 7);
      res.contentType = "image/png";
    });
    server.Start();
    host = engine::GameObject::Create("host")->AddComponent<Downloader>();
  }

  // Runs one download to its end; `delivered` is what the callback got.
  std::optional<std::vector<uint8_t>> Download(const std::string& uri) {
    // A failed download delivers nullopt, which looks the same as nothing delivered yet, so the
    // wait needs a flag of its own.
    bool called = false;
    std::optional<std::vector<uint8_t>> delivered;
    host->StartRoutine(HttpDownload().GetData(uri, [&](std::optional<std::vector<uint8_t>> data) {
      called = true;
      delivered = std::move(data);
      eventsAtCallback = Events().size();
    }));
    EXPECT_TRUE(RunFramesUntil([&] { return called; }));
    // The outcome event comes after the callback, so the routine gets one more frame to finish.
    Frames(1);
    return delivered;
  }

  LoopbackServer server;
  Downloader* host = nullptr;
  size_t eventsAtCallback = 0;
};

TEST_F(HttpDownloadTest, TheBodyGoesToTheCallbackThenSuccessIsReported) {
  const std::optional<std::vector<uint8_t>> body = Download(server.Url("/picture.png"));
  const std::vector<uint8_t> expected{0x89, 'P', 'N', 'G', 0, 1, 2};
  EXPECT_EQ(body, expected);
  EXPECT_EQ(eventsAtCallback, 0u);
  EXPECT_EQ(Events(), std::vector<std::string>{"HttpDownload_Success"});

  // What came down is what the SDK file folder then holds.
  const std::string path = SdkTools::PathForFile("picture.png");
  FileMgr().SaveFile(*body, path);
  EXPECT_EQ(FileMgr().ReadFile(path), expected);
}

TEST_F(HttpDownloadTest, AFailureCallsBackWithNoneAndReportsTheErrorText) {
  // It takes the connection and sends nothing, so that case ends by time-out alone; the short
  // setting below keeps the wait small.
  SilentServer silent;
  engine::Settings::Set("net.timeoutSeconds", "0.3");  // the client's default time-out
  const struct {
    const char* what;
    std::string uri;
    // Some parts leave out the first letter, so "onnect" matches both "Connection" and "connect".
    const char* errorPart;
  } cases[] = {{"404", server.Url("/missing.png"), "HTTP/1.1 404 Not Found"},
               {"no answer", silent.Url("/picture.png"), "timed out"},
               {"refused", RefusedUrl("/picture.png"), "onnect"},
               {"not a web address", "ftp://127.0.0.1/picture.png", "rotocol"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Analytics::Analytics::EventList.clear();
    const engine::test::LogCapture caught;
    EXPECT_EQ(Download(c.uri), std::nullopt);
    EXPECT_EQ(eventsAtCallback, 0u);

    const std::vector<engine::test::LogCapture::Line> lines = caught.Lines();
    const auto line = std::find_if(lines.begin(), lines.end(), [](const auto& l) {
      return l.level == engine::LogLevel::Error && l.text.starts_with("HttpDownload Error: ");
    });
    ASSERT_NE(line, lines.end());
    const std::string error = line->text.substr(std::string("HttpDownload Error: ").size());
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
    // "HttpDownload_Failed_" takes 20 of the 39 characters, so 19 of the error text remain:
    // "HTTP/1.1 404 Not Found" would end as "HTTP/1.1 404 Not Fo".
    EXPECT_EQ(Events(), (std::vector<std::string>{"HttpDownload_Failed", ("HttpDownload_Failed_" + error).substr(0, 39)}));
  }
}

TEST_F(HttpDownloadTest, StoppingTheRoutineDropsTheRequest) {
  SilentServer silent;
  bool called = false;
  host->StartRoutine(HttpDownload().GetData(silent.Url("/x"), [&](auto) { called = true; }));
  engine::HttpClient& http = engine::NetSystem::Current()->http();
  // No frame has run yet: starting the routine already carries it as far as sending the request.
  EXPECT_EQ(http.pendingCount(), 1u);
  // Destroying the object ends the routines of its components. The silent server gives no answer
  // that could clear the request, and a stopped download is not a failure, so neither callback nor
  // event may follow.
  engine::Object::Destroy(host->gameObject());
  Frames(2);
  EXPECT_EQ(http.pendingCount(), 0u);
  EXPECT_FALSE(called);
  EXPECT_TRUE(Events().empty());
}

}  // namespace
}  // namespace ZentuSDK::Tools
