/*
 * Checks that a download either leaves a complete file and raises AdsTovi's reload flag, or leaves
 * neither and logs one warning. The downloads run as routines on a host object and fetch from the
 * fixture's server or from addresses that fail. Reading a file back is tested on its own, with a
 * size bound and an error text.
 */
#include "promo/FileManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/Settings.h"
#include "promo/AdsTovi.h"
#include "sdk/tools/SdkTools.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

// Runs the downloads' routines.
class Host final : public engine::Component {};

class FileManagerTest : public PromoTest {
 protected:
  // The name is turned into a path in the SDK's folder first, because DownloadFile takes a full
  // path. The outcome shows only in the file, the flag and the log.
  void Download(const std::string& url, const std::string& name) {
    engine::GameObject::Create("host")->AddComponent<Host>()->StartRoutine(
        FileManager::DownloadFile(url, FileManager::PathForFile(name)));
    Settle();
  }
};

TEST_F(FileManagerTest, ADownloadedPictureIsSavedWholeAndTheOverlayToldToReload) {
  const std::string picture = Png(16, 8);
  ServePicture("a.png", picture);
  // The file exists already, so the download has to replace it rather than keep it or add to it.
  WriteSdkFile("a.png", "an older picture");
  Download(server.Url("/pictures/a.png"), "a.png");
  EXPECT_EQ(ReadSdkFile("a.png"), picture);
  EXPECT_FALSE(SdkFileExists("a.png.tmp"));
  EXPECT_TRUE(AdsTovi::bUpdateImageToBtn);
}

TEST_F(FileManagerTest, AFailedDownloadWritesNothingAndLeavesTheFlagAlone) {
  const SilentServer silent;
  // One byte over the bound must fail and exactly the bound must pass, which catches a comparison
  // that is off by one.
  ServePicture("huge.png", std::string(FileManager::kMaxPictureBytes + 1, 'x'));
  ServePicture("most.png", std::string(FileManager::kMaxPictureBytes, 'x'));
  const struct {
    const char* what;
    std::string url;
    const char* error;
    const char* timeout = "30";  // the HTTP client's, in seconds
  } cases[] = {{"404", server.Url("/pictures/missing.png"), "404 Not Found"},
               {"too big", server.Url("/pictures/huge.png"), "larger than 16 MiB"},
               {"no answer", silent.Url("/x.png"), "imed out", "0.3"},
               {"refused", RefusedUrl("/x.png"), "onnect"},
               {"not a web address", "file:///etc/passwd", "rotocol"},
               {"no address", "", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Only the silent server needs a short limit, to fail after 0.3 s; the others fail by
    // themselves well within theirs.
    engine::Settings::Set("net.timeoutSeconds", c.timeout);
    const size_t before = log.Lines().size();
    Download(c.url, "x.png");
    EXPECT_FALSE(SdkFileExists("x.png"));
    EXPECT_FALSE(AdsTovi::bUpdateImageToBtn);
    const std::vector<std::string> warnings = LinesAfter(before, engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("was not downloaded: "), std::string::npos) << warnings[0];
    // An empty expected text is found in any message, so for the empty address only the warning
    // itself is checked.
    EXPECT_NE(warnings[0].find(c.error), std::string::npos) << warnings[0];
  }
  // The bound itself is within bounds.
  Download(server.Url("/pictures/most.png"), "most.png");
  EXPECT_EQ(std::filesystem::file_size(ZentuSDK::Tools::SdkTools::PathForFile("most.png")), FileManager::kMaxPictureBytes);
}

TEST_F(FileManagerTest, AFileIsReadWholeUpToItsBoundAndWhyNotIsSaid) {
  WriteSdkFile("list", "12345");
  std::filesystem::create_directory(FileManager::PathForFile("folder"));
  const struct {
    const char* name;
    size_t most;
    // No value stands for a failed read, which keeps it apart from a file that is empty.
    std::optional<std::string> bytes;
    const char* error;
  } cases[] = {{"list", 5, "12345", ""},
               {"list", 4, std::nullopt, "(it has 5 bytes, more than 4)"},
               {"missing", 100, std::nullopt, "(No such file or directory)"},
               {"folder", 100, std::nullopt, "(it is a folder)"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.most));
    std::string error;
    EXPECT_EQ(FileManager::ReadFile(FileManager::PathForFile(c.name), c.most, error), c.bytes);
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace promotest
