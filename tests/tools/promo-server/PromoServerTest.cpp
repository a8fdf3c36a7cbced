/*
 * Checks the promotion server in two ways: by calling Answer and Picture directly on a server that
 * is never started, and by running the client against a started one over loopback. The direct
 * tests share a fixture that fills a temporary folder with two lists and one picture, so their
 * expected answers depend on nothing but this file and the built-in samples. The loopback test
 * uses the sample folder instead, and runs frames until the client has its list and no request is
 * pending before it looks at any result.
 */
#include "tools/promo-server/PromoServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "engine/services/DecodedImage.h"
#include "promo/AdsIds.h"
#include "promo/AdsTovi.h"
#include "tests/promo/PromoFixture.h"
#include "tools/promo-server/SamplePictures.h"

namespace {

using nlohmann::json;

const std::filesystem::path kSample = std::filesystem::path(LU_SOURCE_DIR) / "tools/promo-server/sample";

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The server hands pictures out as strings while the decoder takes unsigned bytes, so the same
// memory is viewed as those.
engine::DecodedImage Decoded(const std::string& file) {
  return engine::DecodedImage::Decode(std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
}

class PromoServerTest : public testing::Test {
 protected:
  PromoServerTest() {
    Write(folder.path() / "default.xml", "<game><id>1</id></game>");
    // The placeholder stands once inside a longer address and once alone, so the test also shows
    // that every occurrence is replaced.
    Write(folder.path() / "com.torvane.lu.xml", "<game><img>{server}/pictures/a.png</img><img>{server}</img></game>");
    // Not a real PNG: Picture returns a file's bytes undecoded, so plain text is enough to
    // recognise it by.
    Write(folder.path() / "pictures/own.png", "a picture of its own");
  }
  engine::test::TempFolder folder;
};

TEST_F(PromoServerTest, AnAppGetsItsOwnListElseTheDefaultOneReadingTheServersAddressIn) {
  const PromoServer server({.folder = folder.path()});
  const struct {
    const char* what;
    std::string request;
    json answer;
  } cases[] = {
      {"its own list", json{{"PackageName", "com.torvane.lu"}}.dump(),
       {{"rc", 0},
        {"msg", "ok"},
        {"data", "<game><img>http://h:1/pictures/a.png</img><img>http://h:1</img></game>"}}},
      {"no list of its own", json{{"PackageName", "com.other"}}.dump(), {{"rc", 0}, {"msg", "ok"}, {"data", "<game><id>1</id></game>"}}},
      {"a name that leaves the folder", json{{"PackageName", "../default"}}.dump(),
       {{"rc", 0}, {"msg", "ok"}, {"data", "<game><id>1</id></game>"}}},
      {"no package", json::object().dump(), {{"rc", 0}, {"msg", "ok"}, {"data", "<game><id>1</id></game>"}}},
      {"not JSON", "PackageName=com.torvane.lu", {{"rc", 1}, {"msg", "the request is not a JSON object"}, {"data", ""}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(json::parse(server.Answer(c.request, "http://h:1")), c.answer);
  }
  // Lists are read again for each request, so the same server notices at once that its fallback is
  // gone.
  std::filesystem::remove(folder.path() / "default.xml");
  EXPECT_EQ(json::parse(server.Answer(json{{"PackageName", "com.other"}}.dump(), "http://h:1")),
            (json{{"rc", 2}, {"msg", "no list for com.other"}, {"data", ""}}));
}

TEST_F(PromoServerTest, PicturesComeFromTheFolderElseFromTheSamplesByPlainNameOnly) {
  const PromoServer server({.folder = folder.path()});
  EXPECT_EQ(server.Picture("own.png"), "a picture of its own");
  // The first three start with a dot, the fourth is empty and the fifth has a slash, so all five
  // fail the name check. The last passes it but is neither in the folder nor among the samples.
  for (const char* name : {"../default.xml", "..", ".hidden", "", "sub/own.png", "unknown.png"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(server.Picture(name), std::nullopt);
  }
  // The samples are pictures of the sizes the overlay expects: strip buttons and one full screen.
  for (const std::string& name : promo_server::SamplePictureNames()) {
    SCOPED_TRACE(name);
    const std::optional<std::string> file = server.Picture(name);
    ASSERT_TRUE(file);
    const engine::DecodedImage image = Decoded(*file);
    const bool full = name.ends_with("-full.png");
    EXPECT_EQ(image.width, full ? 400 : 64);
    EXPECT_EQ(image.height, full ? 240 : 64);
  }
}

// The client against the development server and its sample lists, over loopback.
class SampleListTest : public promotest::PromoTest {};

TEST_F(SampleListTest, TheClientTakesTheSampleListAndEveryPictureFromTheServer) {
  // Port 0 lets the system pick a free port, so the address can be built only after Start has
  // succeeded.
  PromoServer promotion({.folder = kSample, .port = 0});
  std::string error;
  ASSERT_TRUE(promotion.Start(error)) << error;
  PointAt("http://127.0.0.1:" + std::to_string(promotion.port()));
  // Capturing has to begin before the overlay exists, or the line for its first request could be
  // missed.
  testing::internal::CaptureStdout();  // the server's lines
  MaroAds& overlay = CreateOverlay();
  engine::HttpClient& http = engine::NetSystem::Current()->http();
  // The list's result alone is not enough to wait for: the pictures it names are separate
  // requests, so the pending count must also reach zero.
  ASSERT_TRUE(RunFramesUntil([&] { return AdsTovi::ret != -1 && http.pendingCount() == 0; }));
  Settle();
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(AdsTovi::ret, 0);
  EXPECT_EQ(AdsTovi::gameToviManager.id, 3);
  EXPECT_EQ(AdsIds::admobBannerId, "ca-app-pub-0000000000000000/0000000001");
  ASSERT_EQ(AdsTovi::gameToviManager.gameToviS.size(), 5u);
  for (const GameTovi& entry : AdsTovi::gameToviManager.gameToviS) {
    SCOPED_TRACE(entry.package);
    ASSERT_NE(entry.texture, nullptr) << entry.pictureError;
    // Entries with adtype 1 carry the full-screen picture, 400 pixels wide; the others carry
    // 64-pixel buttons.
    EXPECT_EQ(entry.texture->width(), entry.adtype == 1 ? 400 : 64);
  }
  EXPECT_TRUE(SdkFileExists("Tovi.wat"));
  EXPECT_TRUE(overlay.bShowFullAds) << "the menu shows the full-screen picture once it is there";
  EXPECT_EQ(overlay.stripDrawn.size(), 4u);
  EXPECT_NE(printed.find("POST /Hollin/HollinTovi"), std::string::npos) << printed;
  EXPECT_NE(printed.find("GET /pictures/lu-rally-full.png -> "), std::string::npos) << printed;
}

}  // namespace
