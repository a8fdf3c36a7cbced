#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "engine/net/NetSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "tests/engine/services/TestPictures.h"
#include "tests/support/LoopbackServer.h"
#include "tests/sdk/selfads/SelfAdsFixture.h"

namespace ZentuSDK::SelfAds::test {
namespace {

namespace fs = std::filesystem;
using Tools::SdkTools;

// A picture server on loopback that counts what it is asked for.
class RemotePicturesTest : public SelfAdsTest {
 protected:
  RemotePicturesTest() {
    SetLocalCatalogue(Catalogue({}));
    for (const auto& [path, picture] : {std::pair{"/icon.png", icon}, std::pair{"/image.png", image}}) {
      server.Get(path, [this, picture](const LoopbackRequest& request, LoopbackResponse& response) {
        Count(request.path);
        response.body.assign(picture.begin(), picture.end());
        response.contentType = "image/png";
      });
    }
    // 20 MB: five times what a picture may be, yet below what the HTTP client takes of any answer.
    server.Get("/huge.png", [this](const LoopbackRequest& request, LoopbackResponse& response) {
      Count(request.path);
      response.body.assign(size_t{20} << 20, '\x7f');
      response.contentType = "image/png";
    });
    server.Start();
  }

  void Count(const std::string& path) {
    std::lock_guard lock(mutex);
    ++requests[path];
  }
  int Requests(const std::string& path) {
    std::lock_guard lock(mutex);
    return requests[path];
  }
  static bool SdkFileExists(const std::string& name) { return Tools::FileMgr().Exists(SdkTools::PathForFile(name)); }
  static std::vector<uint8_t> SdkFileBytes(const std::string& name) {
    return Tools::FileMgr().ReadFile(SdkTools::PathForFile(name)).value_or(std::vector<uint8_t>{});
  }
  engine::HttpClient& http() { return engine::NetSystem::Current()->http(); }
  // Frames until no download is out and every picture write has landed: work runs in order, so
  // once a marker posted now has come back, every write posted before it has.
  void Settle() {
    ASSERT_TRUE(RunFramesUntil([&] { return http().pendingCount() == 0; }));
    auto landed = std::make_shared<bool>(false);
    http().PostWork([landed] { return [landed] { *landed = true; }; });
    ASSERT_TRUE(RunFramesUntil([&] { return *landed; }));
  }
  static float TextureWidth(engine::GameObject* node) {
    const auto* image = node ? node->GetComponent<engine::Image>() : nullptr;
    return image && image->isActiveAndEnabled() && image->sprite ? static_cast<float>(image->sprite->width()) : -1.0f;
  }

  const std::vector<uint8_t> icon = engine::test::Png(12, 4);
  const std::vector<uint8_t> image = engine::test::Png(64, 36);
  LoopbackServer server;
  std::mutex mutex;
  std::map<std::string, int> requests;
};

TEST_F(RemotePicturesTest, ARemoteCatalogueHasItsPicturesDownloadedAndThenShown) {
  SelfAdsMgr& manager = Manager({0});
  manager.HandleRemoteSelfGamesConfig(Catalogue(
      {{"R", "pkg.r", "5", "r_icon.png", server.Url("/icon.png"), "r_image.png", server.Url("/image.png")}}));
  // The panel comes up at once, with the fallbacks while the pictures are on their way.
  manager.ShowMoreSelfAd(false, 10.0f);
  MoreSelfAdsPanel* panel = manager.moreSelfAdsPanel(false);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextureWidth(Find(panel, "BtnSelfAd/ImgIcon")), 256.0f) << "DefaultIcon";
  EXPECT_EQ(TextureWidth(Find(panel, "ImgBg/BtnGame1/Img")), 640.0f) << "DefaultImage1";

  ASSERT_TRUE(RunFramesUntil([] { return SdkFileExists("r_icon.png") && SdkFileExists("r_image.png"); }));
  EXPECT_EQ(SdkFileBytes("r_icon.png"), icon);
  EXPECT_EQ(SdkFileBytes("r_image.png"), image);
  EXPECT_FALSE(SdkFileExists("r_icon.png.tmp")) << "written aside, then moved into place";
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "HttpDownload_Success"), 2);

  // The icon shows its picture at its next refresh; the tiles when the panel is shown again.
  Advance(10.0);
  EXPECT_EQ(TextureWidth(Find(panel, "BtnSelfAd/ImgIcon")), 12.0f);
  manager.ShowMoreSelfAd(false, 10.0f);
  EXPECT_EQ(TextureWidth(Find(panel, "ImgBg/BtnGame1/Img")), 64.0f);
  EXPECT_EQ(TextureWidth(Find(panel, "ImgBg/BtnGame2/Img")), 64.0f);
}

TEST_F(RemotePicturesTest, APictureThatIsThereIsNeverFetchedAgainAndOneSharedByTwoGamesOnce) {
  WriteSdkFile("kept.png", "the picture we have");
  SelfAdsMgr& manager = Manager();
  manager.HandleRemoteSelfGamesConfig(Catalogue({
      {"R", "pkg.r", "5", "shared.png", server.Url("/icon.png"), "kept.png", server.Url("/image.png?v=2")},
      {"S", "pkg.s", "5", "shared.png", server.Url("/icon.png"), "", ""},
  }));
  ASSERT_TRUE(RunFramesUntil([] { return SdkFileExists("shared.png"); }));
  Settle();
  EXPECT_EQ(Requests("/icon.png"), 1);
  EXPECT_EQ(Requests("/image.png"), 0);
  EXPECT_EQ(ReadSdkFile("kept.png"), "the picture we have");

  // A newer catalogue asks again only for what is missing.
  fs::remove(SdkTools::PathForFile("shared.png"));
  manager.HandleRemoteSelfGamesConfig(Catalogue(
      {{"R", "pkg.r", "5", "shared.png", server.Url("/icon.png"), "kept.png", server.Url("/image.png")}}, "2"));
  ASSERT_TRUE(RunFramesUntil([] { return SdkFileExists("shared.png"); }));
  EXPECT_EQ(Requests("/icon.png"), 2);
  EXPECT_EQ(Requests("/image.png"), 0);
}

TEST_F(RemotePicturesTest, APictureNameThatIsNotAPlainFileNameIsNeverFetchedOrWritten) {
  const fs::path outside = fs::path(SdkTools::PathForFile("x")).parent_path().parent_path();
  const std::string absolute = (folder.path() / "absolute.png").string();
  const struct {
    const char* what;
    std::string name;
    const char* failure;  // the longer failure event, cut to 39 characters
  } cases[] = {
      {"up a folder", "../x.png", "SelfAds_DownloadRemoteData_Failed_Unsaf"},
      {"into a folder", "a/b.png", "SelfAds_DownloadRemoteData_Failed_Unsaf"},
      {"the parent itself", "..", "SelfAds_DownloadRemoteData_Failed_Unsaf"},
      {"a backslash", "a\\b.png", "SelfAds_DownloadRemoteData_Failed_Unsaf"},
      {"an absolute path", absolute, "SelfAds_DownloadRemoteData_Failed_Unsaf"},
      {"no name", "", "SelfAds_DownloadRemoteData_Failed_Missi"},
  };
  SelfAdsMgr& manager = Manager();
  int version = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Analytics::Analytics::EventList.clear();
    const engine::test::LogCapture caught;
    const std::string good = "good" + std::to_string(version) + ".png";
    // The hostile icon sits beside a good picture, which still comes.
    Game game{"R", "pkg.r", "5", c.name, server.Url("/icon.png"), good, server.Url("/image.png")};
    manager.HandleRemoteSelfGamesConfig(Catalogue({game}, std::to_string(++version)));
    ASSERT_TRUE(RunFramesUntil([&] { return SdkFileExists(good); }));
    ASSERT_TRUE(RunFramesUntil([&] { return http().pendingCount() == 0; }));
    EXPECT_EQ(Requests("/icon.png"), 0);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "SelfAds: "), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), "SelfAds_DownloadRemoteData_Failed"), 1);
    EXPECT_EQ(std::count(Events().begin(), Events().end(), std::string(c.failure)), 1);
  }
  EXPECT_FALSE(fs::exists(outside / "x.png"));
  EXPECT_FALSE(fs::exists(absolute));
  EXPECT_FALSE(fs::exists(fs::path(SdkTools::PathForFile("a"))));
}

TEST_F(RemotePicturesTest, AServerThatNeverAnswersOrSendsTooMuchChangesNothingAndHoldsNoFrameUp) {
  SilentServer silent;
  // Long enough for the first 4 MiB of the huge answer to come in a thread-sanitizer build.
  engine::Settings::Set("net.timeoutSeconds", "2");
  SelfAdsMgr& manager = Manager({0});
  manager.HandleRemoteSelfGamesConfig(Catalogue(
      {{"R", "pkg.r", "5", "silent.png", silent.Url("/icon.png"), "huge.png", server.Url("/huge.png")}}));
  // While both are out the game goes on frame by frame and self-promotion works: had a frame
  // waited for the silent server, its request would have timed out by now.
  Frames(3);
  EXPECT_GE(http().pendingCount(), 1u);
  EXPECT_EQ(Package(manager.GetSelfAd()), "pkg.r");
  manager.ShowMoreSelfAd(false, 10.0f);
  EXPECT_TRUE(manager.moreSelfAdsPanel(false)->shown());

  ASSERT_TRUE(RunFramesUntil([&] { return http().pendingCount() == 0; }));
  EXPECT_EQ(Requests("/huge.png"), 1);
  EXPECT_FALSE(SdkFileExists("silent.png"));
  EXPECT_FALSE(SdkFileExists("huge.png"));
  EXPECT_FALSE(SdkFileExists("huge.png.tmp"));
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpDownload Error: the answer is larger than 4 MiB"), 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "HttpDownload Error: "), 2);
  EXPECT_EQ(Packages(manager.RemoteSelfAdsList()), std::vector<std::string>{"pkg.r"});
}

}  // namespace
}  // namespace ZentuSDK::SelfAds::test
