#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Settings.h"
#include "sdk/core/Analytics.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/platform/PlatformTestSupport.h"
#include "tests/support/LoopbackServer.h"

namespace ZentuSDK::test {

// A fresh data folder, an engine with its HTTP client, every log line kept, and an empty list of
// held-back events: in these tests the analytics service is never ready, so every event name
// sent stays in Analytics::EventList, in order, for the test to read.
class SdkTest : public ::testing::Test {
 protected:
  SdkTest() {
    engine::AppFolders::Configure(folder.path().string(), (folder.path() / "content").string());
    engine.AddSystem<engine::NetSystem>();
    Analytics::Analytics::EventList.clear();
  }
  ~SdkTest() override { engine::Settings::Clear(); }

  static const std::vector<std::string>& Events() { return Analytics::Analytics::EventList; }
  bool RunFramesUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(engine, done); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(1.0 / 60.0);
  }
  // Whether a line of that level is exactly `text`.
  bool Logged(engine::LogLevel level, const std::string& text) const {
    for (const auto& line : log.Lines()) {
      if (line.level == level && line.text == text) return true;
    }
    return false;
  }

  engine::test::TempFolder folder;
  engine::Engine engine;
  engine::test::LogCapture log;
};

}  // namespace ZentuSDK::test
