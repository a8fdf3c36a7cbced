/*
 * Tests that encoded pictures become RGBA pixels stored bottom row first, ready for a Sprite, and
 * that unsuitable input is refused with a telling std::runtime_error. Small PNGs are built in
 * memory, and bare PNG headers stand for pictures whose claimed size matters more than their
 * pixels.
 */
#include "engine/services/DecodedImage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/services/Sprite.h"
#include "tests/engine/services/TestPictures.h"

namespace engine {
namespace {

using test::Png;
using test::PngHeader;

TEST(DecodedImageTest, DecodesAPngBottomRowFirst) {
  // Top row red, bottom row blue, two pixels wide.
  const std::vector<uint8_t> top{255, 0, 0, 255, 255, 0, 0, 255};
  // Blue stays 255 beside an alpha of 128 in the result too, so colours are not multiplied by
  // alpha.
  const std::vector<uint8_t> bottom{0, 0, 255, 128, 0, 0, 255, 128};
  std::vector<uint8_t> rgba = top;
  rgba.insert(rgba.end(), bottom.begin(), bottom.end());

  const DecodedImage image = DecodedImage::Decode(Png(2, 2, rgba));
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.height, 2);
  std::vector<uint8_t> expected = bottom;
  expected.insert(expected.end(), top.begin(), top.end());
  EXPECT_EQ(image.rgba, expected);

  const auto sprite = Sprite::Whole(image);
  EXPECT_EQ(sprite->rect().width, 2.0f);
  EXPECT_EQ(sprite->rect().height, 2.0f);
  EXPECT_EQ(sprite->pivot(), Vector2::Zero());
}

TEST(DecodedImageTest, RefusesWhatItShouldNotDecode) {
  // Limits are tested one step beyond: one byte too many, or a side of 4097. The 64 x 64 header
  // has an allowed size but no pixels, so it fails only in decoding.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* messagePart;
  } cases[] = {
      {"empty", {}, "empty"},
      {"not a picture", {'<', 'h', 't', 'm', 'l', '>'}, "cannot be read"},
      {"too many bytes", std::vector<uint8_t>(DecodedImage::kMaxEncodedBytes + 1), "more than 16 MiB"},
      {"too wide", PngHeader(DecodedImage::kMaxSide + 1, 10), "beyond 4096 x 4096"},
      {"absurd", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), "cannot be read"},
      {"truncated", PngHeader(64, 64), "cannot be decoded"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodedImage::Decode(c.bytes);
      // Reached only when Decode returns instead of throwing.
      ADD_FAILURE() << "decoded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace engine
