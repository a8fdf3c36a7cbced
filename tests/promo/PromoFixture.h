#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputDevices.h"
#include "engine/net/NetSystem.h"
#include "engine/ui/UISystem.h"
#include "promo/MaroAds.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace promotest {

// A list of the promotion server's format: the <game> element around `inner`.
std::string List(const std::string& inner);
// An <ad> of the list from its elements' text, e.g. Ad({{"package", "com.a"}, {"adtype", "1"}}).
std::string Ad(const std::vector<std::pair<std::string, std::string>>& elements);
// The server's answer carrying `list` with "rc" 0.
std::string Answer(const std::string& list);
// A PNG file of one colour.
std::string Png(int width, int height);

// A loopback server that answers every request with 200 MiB, sent as fast as the client takes
// them, until the client hangs up.
class FloodServer {
 public:
  static constexpr size_t kBytes = size_t{200} << 20;

  FloodServer();
  ~FloodServer();
  FloodServer(const FloodServer&) = delete;
  FloodServer& operator=(const FloodServer&) = delete;

  std::string Url(const std::string& path) const;
  // Bytes sent so far, over every connection.
  size_t sent() const { return sent_; }

 private:
  void Serve();

  int socket_ = -1;
  int port_ = 0;
  std::atomic<size_t> sent_{0};
  std::thread thread_;
};

// A fresh data folder; a headless device (store pages and web addresses are logged, not opened);
// an engine with input, the UI and its HTTP client on an 800 × 480 screen; the promotion client's state as a new run has it; a promotion server on
// loopback whose answer and pictures the test sets, and which records what it is asked; every
// log line kept. Error lines fail the test unless it expects them.
class PromoTest : public testing::Test {
 public:
  static constexpr double kFrame = 1.0 / 60.0;

  PromoTest();
  ~PromoTest() override;

  // The screen, 3:5 high; the overlay takes its scale from the width when it is created.
  static void SetScreenWidth(int width);

  // What the server answers the client's POST, and the pictures it serves under /pictures/.
  void Serve(std::string answer);
  void ServePicture(const std::string& name, std::string bytes);
  // The server the client is pointed at.
  void PointAt(const std::string& serverUrl);

  // Writes a file into the SDK file folder (the cached list, a picture).
  void WriteSdkFile(const std::string& name, const std::string& bytes) const;
  std::string ReadSdkFile(const std::string& name) const;
  bool SdkFileExists(const std::string& name) const;

  // The overlay on a node of its own, made as a scene makes it: its pictures are set before it wakes.
  MaroAds& CreateOverlay();

  void Frames(int count);
  // Frames until the condition holds; false after 30 s of real time (a server takes real time).
  bool RunFramesUntil(const std::function<bool()>& done);
  // Frames until the server's answer has been handled.
  void AwaitAnswer();
  // Frames until everything saved and downloaded so far has landed: the HTTP client has no request
  // out and its background work has run.
  void Settle();
  // A finger's tap at a point of the screen, counted from the top left as the overlay counts.
  void Tap(float x, float y);
  void TapCentre(const MaroAds::GuiRect& r) { Tap(r.x + r.width / 2.0f, r.y + r.height / 2.0f); }

  // What the server was asked.
  std::vector<nlohmann::json> Posts() const;
  std::vector<std::string> PictureRequests() const;

  bool Logged(engine::LogLevel level, const std::string& part) const;
  // The texts of the lines logged after the first `count`, of the level, that begin with one of
  // the prefixes (any, when none is given).
  std::vector<std::string> LinesAfter(size_t count, engine::LogLevel level, const std::vector<std::string>& prefixes = {}) const;
  // Error lines the test expects: they do not fail it.
  void ExpectErrors() { errorsExpected_ = true; }

  engine::test::TempFolder folder;
  engine::test::LogCapture log;
  std::unique_ptr<engine::Engine> engine;
  LoopbackServer server;

 private:
  mutable std::mutex mutex_;
  std::string answer_;
  std::map<std::string, std::string> pictures_;
  std::vector<nlohmann::json> posts_;
  std::vector<std::string> pictureRequests_;
  bool errorsExpected_ = false;
};

}  // namespace promotest
