/*
 * Checks where SdkTools places files and which names it accepts, then its download, rating and
 * sharing actions. Those actions are observed from outside: an opened address by its "OpenURL:"
 * log line, a shared text by the SDL clipboard, and each call by its analytics event. The fixture
 * keeps the application headless while a test runs.
 */
#include "sdk/tools/SdkTools.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/platform/Application.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Tools {
namespace {

class SdkToolsTest : public test::SdkTest {
 protected:
  // The switch is static and outlives the fixture, so the destructor turns it off again for tests
  // that follow in the same process.
  SdkToolsTest() { engine::Application::SetHeadless(true); }
  ~SdkToolsTest() override { engine::Application::SetHeadless(false); }
};

TEST_F(SdkToolsTest, SdkFilesLiveBesideThePersistentDataFolder) {
  // The name is joined to the parent of the given folder: the last part, "files", is dropped.
  EXPECT_EQ(SdkTools::PathForFile("/storage/emulated/0/Android/data/com.torvane.lu/files", "RemoteSelfAdsXMLData"),
            "/storage/emulated/0/Android/data/com.torvane.lu/RemoteSelfAdsXMLData");
  // Here in the app's private folder, apart from the game's own files, so a downloaded "prefs.db"
  // can never take the store's place.
  EXPECT_EQ(SdkTools::PathForFile("RemoteSelfAdsXMLData"), engine::AppFolders::DataFolder() + "/app/RemoteSelfAdsXMLData");
  EXPECT_EQ(SdkTools::PathForFile("prefs.db"), engine::AppFolders::DataFolder() + "/app/prefs.db");
  // Joining never lets an absolute name replace the folder.
  EXPECT_EQ(SdkTools::PathForFile("/data/files", "/etc/passwd"), "/data/etc/passwd");
  EXPECT_EQ(SdkTools::GetDataFilePath("appConfig.json"), engine::AppFolders::StreamingAssetsPath() + "/appConfig.json");

  // Two dots are refused as a whole name, not inside one, so "a..b" passes.
  for (const char* plain : {"icon.png", "RemoteSelfAdsXMLData", "a..b"}) EXPECT_TRUE(SdkTools::IsPlainFileName(plain)) << plain;
  // The backslash is refused along with the slash, although POSIX allows it in a file name.
  for (const char* other : {"", ".", "..", "../x.png", "a/b", "a\\b", "/etc/passwd"}) {
    EXPECT_FALSE(SdkTools::IsPlainFileName(other)) << other;
  }
}

TEST_F(SdkToolsTest, DownloadAndRateLogReportAndOpenTheStorePage) {
  SdkTools::Download("com.galdorstrike.as");
  SdkTools::Rate("com.galdorstrike.as");
  // An empty package is not turned away: it still gives an event, a log line and an address that
  // ends at "id=".
  SdkTools::Download("");
  EXPECT_EQ(Events(), (std::vector<std::string>{"Other_Download_com.galdorstrike.as", "Other_Rate_com.galdorstrike.as",
                                                "Other_Download_"}));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Download: com.galdorstrike.as"));
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "Rate: com.galdorstrike.as"));
  // Download and Rate open the same page, hence two lines.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "OpenURL: https://play.google.com/store/apps/details?id=com.galdorstrike.as"), 2);
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "OpenURL: https://play.google.com/store/apps/details?id="));
}

TEST_F(SdkToolsTest, APackageThatIsNotAPlainIdReachesTheAddressEscaped) {
  // Unescaped, the "&" would begin a second id parameter and the "#" would cut off the rest of the
  // query.
  SdkTools::Download("x&id=evil #\" javascript:1");
  EXPECT_TRUE(Logged(engine::LogLevel::Info,
                     "OpenURL: https://play.google.com/store/apps/details?id=x%26id%3Devil%20%23%22%20javascript%3A1"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SdkToolsTest, ShareOtherPutsTheRecommendationOnTheClipboardAndInTheLog) {
  // SDL picks its video driver in SDL_Init, so this must come first. The offscreen driver needs no
  // display, and the 1 replaces a value already set.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  SdkTools::ShareOther("com.torvane.lu");
  const std::string text = "Lu Highway Great Game. Download Url https://play.google.com/store/apps/details?id=com.torvane.lu";
  // SDL hands over an allocated copy, which is compared first and then released with SDL_free.
  char* clipboard = SDL_GetClipboardText();
  EXPECT_EQ(std::string(clipboard), text);
  SDL_free(clipboard);
  SDL_Quit();

  EXPECT_TRUE(Logged(engine::LogLevel::Info, "ShareOther:com.torvane.lu"));
  EXPECT_EQ(log.Count(engine::LogLevel::Info, text), 1);
  EXPECT_EQ(Events(), std::vector<std::string>{"Other_ShareOther_com.torvane.lu"});
}

}  // namespace
}  // namespace ZentuSDK::Tools
