/*
 * Exercises the static application calls for opening addresses, quitting and keeping the screen
 * on. Headless mode turns outside effects into log lines that the tests can count, and only the
 * screen saver test leaves it, to ask SDL for the real state. That mode is shared by the whole
 * process, so the tests set it themselves.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Engine.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;

TEST(ApplicationTest, OnlyWebAndStoreAddressesAreOpened) {
  Application::SetHeadless(true);
  // The scheme matches in any letter case, and a port and query are allowed.
  for (const std::string url : {"https://example.com/privacy", "http://127.0.0.1:8080/x?y=1", "HTTPS://Example.com",
                                "market://details?id=com.torvane.lu"}) {
    SCOPED_TRACE(url);
    LogCapture log;
    Application::OpenURL(url);
    EXPECT_EQ(log.Count(LogLevel::Info, "OpenURL: " + url), 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
  }
  // Besides other schemes, this covers a missing host, whitespace within or before the address,
  // and text that a command line could take as an option or program name.
  for (const std::string url : {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "intent://x#Intent;end",
                                "ftp://example.com", "https://a b", "https://a\nb", " https://example.com",
                                "--help https://example.com", "xdg-open"}) {
    SCOPED_TRACE(url);
    LogCapture log;
    Application::OpenURL(url);
    EXPECT_EQ(log.Count(LogLevel::Error, "OpenURL: refused"), 1);
    EXPECT_EQ(log.Count(LogLevel::Info), 0);
  }
}

TEST(ApplicationTest, QuitEndsTheRunningEngine) {
  Application::Quit();  // no engine: nothing to end
  Engine engine;
  EXPECT_FALSE(engine.quitRequested());
  Application::Quit();
  EXPECT_TRUE(engine.quitRequested());
}

TEST(ApplicationTest, KeepScreenOnControlsTheScreenSaverInAWindowAndIsLoggedHeadless) {
  Application::SetHeadless(true);
  {
    LogCapture log;
    Application::KeepScreenOn(true);
    EXPECT_EQ(log.Count(LogLevel::Info, "KeepScreenOn: True"), 1);
  }

  Application::SetHeadless(false);
  EXPECT_FALSE(Application::IsHeadless());
  // Must be set before the video subsystem starts, because SDL chooses its driver then; this one
  // needs no display.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  Application::KeepScreenOn(false);  // before the video subsystem starts
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // The request made before the start must still hold once video is running.
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  Application::KeepScreenOn(true);
  EXPECT_FALSE(SDL_IsScreenSaverEnabled());
  Application::KeepScreenOn(false);
  EXPECT_TRUE(SDL_IsScreenSaverEnabled());
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  Application::SetHeadless(true);
}

}  // namespace
}  // namespace engine
