/*
 * Checks which picture a `SelfAd` hands out and which weights fall to it. Local ads look their
 * names up in the resource registry, remote ads read a file from the SDK folder, and both can end
 * at a built-in fallback. The fixture gives each built-in picture its own width, so the tests tell
 * the source of a sprite by measuring it. Log counts then separate an ordinary miss, which is
 * silent, from a picture that is there but unusable, which is an error.
 */
#include "sdk/selfads/SelfAd.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/Resources.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/SdkTools.h"
#include "tests/engine/services/TestPictures.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::SelfAds {
namespace {

using engine::Sprite;

// Built-in pictures "LocalIcon", "DefaultIcon" and "DefaultImage1" (each a different size, so a
// sprite tells where it came from); "DefaultImage2" is missing.
class SelfAdTest : public test::SdkTest {
 protected:
  // Each picture is one pixel high with four bytes per pixel, so width 3 needs 12 bytes.
  SelfAdTest() {
    for (const auto& [name, width] : {std::pair{"LocalIcon", 3}, std::pair{"DefaultIcon", 5}, std::pair{"DefaultImage1", 7}}) {
      const auto sprite = Sprite::Whole(engine::DecodedImage{width, 1, std::vector<uint8_t>(static_cast<size_t>(width) * 4)});
      engine::Resources::Register(std::string(SelfAd::ImagePath) + name, [sprite] { return sprite; });
    }
  }
  // Registrations are static and would otherwise outlast this fixture and reach the next test.
  ~SelfAdTest() override { engine::Resources::Clear(); }

  // -1 stands for no sprite, so a missing picture fails the comparison instead of dereferencing
  // null.
  static float Width(const std::shared_ptr<Sprite>& sprite) { return sprite ? sprite->rect().width : -1.0f; }
  // The temporary stream closes at the end of the statement, so the bytes are on disk before the
  // next read. An existing file is replaced.
  static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(Tools::SdkTools::PathForFile(name), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

TEST_F(SelfAdTest, ALocalAdShowsItsResourceElseTheFallback) {
  SelfAd ad;
  ad.Icon = "LocalIcon";
  ad.Image = "NoSuchPicture";
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 3.0f);
  EXPECT_EQ(Width(ad.GetSpriteImage(SelfAd::DefaultImage1)), 7.0f);
  EXPECT_EQ(ad.GetSpriteImage(SelfAd::DefaultImage2), nullptr);  // the fallback is missing too
  ad.Icon = "NoSuchPicture";
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 5.0f);
  // An unset name falls back just as an unknown one does, but only for a local ad; a remote one
  // gives null.
  ad.Icon.reset();
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 5.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SelfAdTest, ARemoteAdShowsTheFallbackUntilItsFileIsThere) {
  SelfAd ad;
  ad.IsRemote = true;
  ad.Icon = "icon_7.png";
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 5.0f);

  WriteFile("icon_7.png", engine::test::Png(12, 4));
  const auto sprite = ad.GetSpriteIcon();
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect().width, 12.0f);
  EXPECT_EQ(sprite->rect().height, 4.0f);
  EXPECT_EQ(sprite->pivot(), engine::Vector2::Zero());

  // Nothing is cached: a new file shows at the next call.
  WriteFile("icon_7.png", engine::test::Png(9, 9));
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 9.0f);

  // A name that would leave the folder is never looked up.
  ad.Icon = "../outside.png";
  EXPECT_EQ(Width(ad.GetSpriteIcon()), 5.0f);
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "outside.png"), 0);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(SelfAdTest, ARemotePictureThatCannotBeShownIsLoggedAndGivesTheFallback) {
  WriteFile("corrupt.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  WriteFile("huge.png", engine::test::PngHeader(100000, 100000));
  // One byte over the limit.
  WriteFile("heavy.png", std::vector<uint8_t>(engine::DecodedImage::kMaxEncodedBytes + 1, 0));
  const struct {
    const char* what;
    const char* file;
    const char* errorPart;
  } cases[] = {{"corrupt", "corrupt.png", "cannot be read"},
               {"absurd dimensions", "huge.png", "cannot be read"},
               {"too heavy", "heavy.png", "more than 16 MiB; not read"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh capture for each case keeps the counts at 1; `log` runs on through the whole test.
    const engine::test::LogCapture caught;
    EXPECT_EQ(Width(SelfAd::GetSprite(true, std::string(c.file), SelfAd::DefaultIcon)), 5.0f);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, "SelfAds: "), 1);
    EXPECT_EQ(caught.Count(engine::LogLevel::Error, c.errorPart), 1);
  }
  // No read was logged, so the size is checked before the file is loaded.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "FileMgr: ReadFile Path:" + Tools::SdkTools::PathForFile("heavy.png")), 0);

  const engine::test::LogCapture caught;
  // The overload that takes bytes knows no fallback, so the caller gets null.
  EXPECT_EQ(SelfAd::GetSprite(std::vector<uint8_t>{1, 2, 3}), nullptr);
  EXPECT_EQ(caught.Count(engine::LogLevel::Error, "SelfAds: "), 1);
}

TEST_F(SelfAdTest, ARemoteAdWithoutAPictureNameGivesNoneAndAnErrorNotTheFallback) {
  SelfAd ad;
  ad.IsRemote = true;
  EXPECT_EQ(ad.GetSpriteIcon(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "SelfAds: a remote ad has no picture file name"), 1);
}

// The range is half-open, here 1.0 up to 3.5, so of two ads that meet at 3.5 only the later one
// matches it.
TEST_F(SelfAdTest, TheWeightRangeIncludesItsStartAndExcludesItsEnd) {
  SelfAd ad;
  ad.Weight = 2.5f;
  ad.WeightStart = 1.0f;
  ad.WeightEnd = 3.5f;
  EXPECT_TRUE(ad.IsInWeight(1.0f));
  EXPECT_TRUE(ad.IsInWeight(3.49f));
  EXPECT_FALSE(ad.IsInWeight(3.5f));
  EXPECT_FALSE(ad.IsInWeight(0.99f));
}

}  // namespace
}  // namespace ZentuSDK::SelfAds
