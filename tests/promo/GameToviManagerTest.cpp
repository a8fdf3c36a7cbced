/*
 * Checks how the list keeps its entries and how their pictures get from a file to a texture on the
 * screen. An entry's file name is checked first, then the file is read, decoded and resized by the
 * screen's scale. If a step fails, the entry has no texture: a strip button then shows the default
 * picture, and a full-screen entry does not open. Some tests call the list or the resizing
 * directly, others go through the overlay and the test server.
 */
#include "promo/GameToviManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "promo/AdsTovi.h"
#include "promo/PictureScale.h"
#include "sdk/tools/SdkTools.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

class GameToviManagerTest : public PromoTest {
 protected:
  // The file name is empty unless given, which is enough for tests that load no pictures.
  static GameTovi Entry(const std::string& package, const std::string& filename = "") {
    GameTovi entry;
    entry.package = package;
    entry.filename = filename;
    return entry;
  }
  static std::vector<std::string> Packages(const GameToviManager& list) {
    std::vector<std::string> packages;
    for (const GameTovi& e : list.gameToviS) packages.push_back(e.package);
    return packages;
  }
};

TEST_F(GameToviManagerTest, AnAddedEntryReplacesTheOneOfItsPackageAtTheEnd) {
  GameToviManager list;
  // After a, b, c the second b gives a, c, b, the second a gives c, b, a, and d goes last.
  for (const char* package : {"a", "b", "c", "b", "a", "d"}) list.addGameTovi(Entry(package));
  EXPECT_EQ(Packages(list), (std::vector<std::string>{"c", "b", "a", "d"}));
}

TEST_F(GameToviManagerTest, PicturesAreLoadedAtTheirSizeOnTheScreen) {
  WriteSdkFile("a.png", Png(100, 50));
  GameToviManager list;
  list.addGameTovi(Entry("com.a", "a.png"));
  const struct {
    // The scaled size is cut and not rounded: at 0.333 the picture of 100 by 50 becomes 33.3 by
    // 16.65, so 33 by 16.
    float scale;
    int width, height;
  } cases[] = {{1.0f, 100, 50}, {1.6f, 160, 80}, {2.4f, 240, 120}, {0.5f, 50, 25}, {0.333f, 33, 16}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scale);
    // The same list is loaded again at each scale, so a texture from the previous pass must not be
    // kept.
    list.loadTextures(c.scale, c.scale);
    ASSERT_NE(list.gameToviS[0].texture, nullptr);
    EXPECT_EQ(list.gameToviS[0].texture->width(), c.width);
    EXPECT_EQ(list.gameToviS[0].texture->height(), c.height);
  }
}

TEST_F(GameToviManagerTest, APictureIsScaledBilinearly) {
  // Two columns, black and white: halfway between them a bilinear filter gives grey.
  const std::vector<uint8_t> rgba{0, 0, 0, 255, 255, 255, 255, 255};
  const auto texture = promo::ResizedTexture(engine::DecodedImage{2, 1, rgba}, {4, 1});
  ASSERT_NE(texture, nullptr);
  std::vector<int> reds;
  // Each pixel has four bytes with red first, so pixel x begins at x times 4.
  for (int x = 0; x < 4; ++x) reds.push_back(texture->pixels()[static_cast<size_t>(x) * 4]);
  EXPECT_EQ(reds.front(), 0);
  EXPECT_EQ(reds.back(), 255);
  EXPECT_GT(reds[1], 0);
  EXPECT_LT(reds[2], 255);
  EXPECT_LT(reds[1], reds[2]);
}

TEST_F(GameToviManagerTest, APictureShrinksByRatiosTheResizersChecksMisjudge) {
  // Seven pixels to five, fourteen to nine: a grey stays the same grey, a ramp a rising ramp.
  const struct {
    int from, to;
  } cases[] = {{7, 5}, {14, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    std::vector<uint8_t> grey, ramp;
    for (int x = 0; x < c.from; ++x) {
      // Spreads the ramp from 0 to 255 over the source pixels: with seven of them the values are
      // 0, 42, 85, 127, 170, 212 and 255.
      const auto v = static_cast<uint8_t>(x * 255 / (c.from - 1));
      grey.insert(grey.end(), {128, 128, 128, 255});
      ramp.insert(ramp.end(), {v, v, v, 255});
    }
    const auto flat = promo::ResizedTexture(engine::DecodedImage{c.from, 1, grey}, {c.to, 1});
    const auto rising = promo::ResizedTexture(engine::DecodedImage{c.from, 1, ramp}, {c.to, 1});
    ASSERT_NE(flat, nullptr);
    ASSERT_NE(rising, nullptr);
    for (int x = 0; x < c.to; ++x) {
      const size_t at = static_cast<size_t>(x) * 4;
      EXPECT_EQ(flat->pixels()[at], 128) << x;
      EXPECT_EQ(rising->pixels()[at + 3], 255) << x;
      if (x > 0) {
        // Four bytes back is the red of the pixel to the left. Equal neighbours would fail too, as
        // the ramp has to rise at each step.
        EXPECT_GT(rising->pixels()[at], rising->pixels()[at - 4]) << x;
      }
    }
  }
}

TEST_F(GameToviManagerTest, AScaledSizeIsTruncatedAndStaysWithinBounds) {
  // Sizes are cut, so 46 at 1.6 gives 73 and not 74, but never fall below 1. A side over 4096
  // shrinks both sides by the same ratio: 3000 by 10 at 2 would be 6000 by 20, and becomes 4096 by
  // 13.
  const struct {
    float width, height, scale;
    promo::PictureSize size;
  } cases[] = {{60, 60, 1.6f, {96, 96}},   {45, 46, 1.6f, {72, 73}},     {1, 1, 0.5f, {1, 1}},
               {4096, 2048, 2.0f, {4096, 2048}}, {4096, 1024, 2.4f, {4096, 1024}}, {3000, 10, 2.0f, {4096, 13}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.scale));
    EXPECT_EQ(promo::ScaledSize(c.width, c.height, c.scale, c.scale), c.size);
  }
}

TEST_F(GameToviManagerTest, AnEntryWithoutAGoodPictureFileHasNoneAndSaysWhyOnce) {
  WriteSdkFile("broken.png", "not a picture");
  WriteSdkFile("empty.png", "");
  const struct {
    const char* what;
    std::string filename;
    // A picture that is not there yet, or whose name is refused, is only Info; a file that is
    // there but cannot be used is a Warning.
    engine::LogLevel level;
    const char* why;
  } cases[] = {{"not downloaded yet", "missing.png", engine::LogLevel::Info, "no file missing.png yet"},
               {"no name", "", engine::LogLevel::Info, "is not a plain file name"},
               {"a path", "../broken.png", engine::LogLevel::Info, "is not a plain file name"},
               {"a folder", "pictures/a.png", engine::LogLevel::Info, "is not a plain file name"},
               {"backslashes", "..\\broken.png", engine::LogLevel::Info, "is not a plain file name"},
               {"the folder itself", ".", engine::LogLevel::Info, "is not a plain file name"},
               {"not a picture", "broken.png", engine::LogLevel::Warning, "the picture cannot be read"},
               {"empty", "empty.png", engine::LogLevel::Warning, "empty"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    GameToviManager list;
    list.addGameTovi(Entry("com.x", c.filename));
    const size_t before = log.Lines().size();
    // Loads three times, as happens when pictures are reloaded, to show that the reason is not
    // logged each time.
    for (int pass = 0; pass < 3; ++pass) list.loadTextures(1.0f, 1.0f);
    EXPECT_EQ(list.gameToviS[0].texture, nullptr);
    const std::vector<std::string> said = LinesAfter(before, c.level, {"AdsTovi: no picture for com.x: "});
    ASSERT_EQ(said.size(), 1u) << "said once, however often it is loaded";
    EXPECT_NE(said[0].find(c.why), std::string::npos) << said[0];
  }
}

TEST_F(GameToviManagerTest, OnlyPlainFileNamesAreDownloadedAndTheRestShowTheDefaultPicture) {
  ServePicture("good.png", Png(20, 20));
  ServePicture("evil.png", Png(20, 20));
  Serve(Answer(List("<ads>" + Ad({{"package", "good"}, {"img", server.Url("/pictures/good.png")}, {"filename", "good.png"}}) +
                    Ad({{"package", "up"}, {"img", server.Url("/pictures/evil.png")}, {"filename", "../evil.png"}}) +
                    Ad({{"package", "abs"}, {"img", server.Url("/pictures/evil.png")}, {"filename", "/tmp/evil.png"}}) +
                    Ad({{"package", "down"}, {"img", server.Url("/pictures/evil.png")}, {"filename", "sub/evil.png"}}) +
                    "</ads>")));
  MaroAds& overlay = CreateOverlay();
  AwaitAnswer();
  Settle();
  // The names that are not plain are refused before anything is asked of the server, so the evil
  // picture is never requested although it is served.
  EXPECT_EQ(PictureRequests(), std::vector<std::string>{"good.png"});
  // This is where "../evil.png" would end up if the name were simply added to the folder's path.
  EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "evil.png"));
  EXPECT_FALSE(std::filesystem::exists("/tmp/evil.png"));
  ASSERT_EQ(overlay.stripDrawn.size(), 4u);
  EXPECT_EQ(overlay.stripDrawn[0].rect.width, 20.0f) << "its own picture";
  // All four entries are still drawn; a refused name costs an entry its picture, not its place in
  // the strip.
  for (size_t i = 1; i < 4; ++i) EXPECT_EQ(overlay.stripDrawn[i].rect.width, 60.0f) << "the default picture";
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "is not a plain file name; not downloaded"), 3);
}

TEST_F(GameToviManagerTest, APictureThatDoesNotDecodeShowsTheDefaultPicture) {
  ServePicture("broken.png", "GIF89a, not what it says");
  Serve(Answer(List("<ads>" + Ad({{"package", "com.b"}, {"img", server.Url("/pictures/broken.png")}, {"filename", "broken.png"}}) +
                    Ad({{"package", "com.full"}, {"adtype", "1"}, {"img", server.Url("/pictures/broken.png")}, {"filename", "broken.png"}}) +
                    "</ads>")));
  MaroAds& overlay = CreateOverlay();
  AwaitAnswer();
  Settle();
  // The download saves the bytes as they came. Only loading them finds out that they are no
  // picture, so the file is there.
  EXPECT_TRUE(SdkFileExists("broken.png"));
  // The entry with adtype 1 is a full-screen one and has no button, which leaves com.b alone in
  // the strip.
  ASSERT_EQ(overlay.stripDrawn.size(), 1u);
  // The initial menu position of 25, 25 and the default picture's size of 60 by 60.
  EXPECT_EQ(overlay.stripDrawn[0].rect, (MaroAds::GuiRect{25, 25, 60, 60}));
  EXPECT_FALSE(overlay.bShowFullAds) << "a full-screen entry without its picture never opens";
  // One warning for each entry, although both name the same file.
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "the picture cannot be read"), 2);
}

}  // namespace
}  // namespace promotest
