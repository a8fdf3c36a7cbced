/*
 * Checks an atlas that bakes fonts and rounded corners on request into one texture. Use, UseCorner
 * and UseCharacters note what is wanted, and Refresh bakes when something new was asked for, so a
 * first request gets null and a later one the result. The tests follow that cycle, then read the
 * baked pixels directly.
 */
#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>

#include "engine/render/AlphaTexture.h"
#include "engine/ui/UIAtlas.h"

namespace {

using engine::FontStyle;
using engine::UIAtlas;

TEST(UIAtlasTest, WhatIsAskedForIsBakedAtTheNextRefreshAndWhatGoesUnusedIsLeftOut) {
  ImFontAtlas fonts;
  UIAtlas atlas(fonts);
  EXPECT_EQ(atlas.Use(FontStyle::Normal, 28), nullptr) << "not baked yet";
  EXPECT_EQ(atlas.Use(FontStyle::Bold, 40), nullptr);
  EXPECT_EQ(atlas.UseCorner(12), nullptr);
  EXPECT_EQ(atlas.texture(), nullptr);
  ASSERT_TRUE(atlas.Refresh());
  ASSERT_NE(atlas.texture(), nullptr);
  const ImFont* body = atlas.Use(FontStyle::Normal, 28);
  ASSERT_NE(body, nullptr);
  EXPECT_FLOAT_EQ(body->FontSize, 28.0f) << "a line of the size asked for";
  EXPECT_NE(atlas.Baked(FontStyle::Bold, 40), nullptr);
  EXPECT_EQ(atlas.Baked(FontStyle::Bold, 28), nullptr) << "styles are baked apart";
  // Nearest falls back to another size of the same style and queues nothing, as the Refresh below
  // finds no work.
  EXPECT_EQ(atlas.Nearest(FontStyle::Bold, 30), atlas.Baked(FontStyle::Bold, 40)) << "measured with until 30 is baked";
  EXPECT_NE(atlas.UseCorner(12), nullptr);
  EXPECT_FALSE(atlas.Refresh()) << "nothing new: no bake";
  EXPECT_EQ(atlas.bakes(), 1);

  // The body text stays on screen for a long while; the bold title and the corner went away.
  for (int frame = 0; frame < 700; ++frame) {
    atlas.Use(FontStyle::Normal, 28);
    atlas.Refresh();
  }
  // Going unused does not trigger a bake by itself. This new size does, and that bake then drops
  // what was last used 700 refreshes ago.
  EXPECT_EQ(atlas.Use(FontStyle::Normal, 20), nullptr);
  ASSERT_TRUE(atlas.Refresh());
  EXPECT_NE(atlas.Baked(FontStyle::Normal, 28), nullptr);
  EXPECT_NE(atlas.Baked(FontStyle::Normal, 20), nullptr);
  EXPECT_EQ(atlas.Baked(FontStyle::Bold, 40), nullptr) << "left out of the new bake";
  EXPECT_EQ(atlas.fontCount(), 2);
}

TEST(UIAtlasTest, CharactersBeyondAsciiAreBakedOnceATextShowsThem) {
  ImFontAtlas fonts;
  UIAtlas atlas(fonts);
  atlas.Use(FontStyle::Normal, 28);
  EXPECT_TRUE(atlas.UseCharacters("Score 120")) << "ASCII is always there";
  atlas.Refresh();
  const ImFont* font = atlas.Baked(FontStyle::Normal, 28);
  ASSERT_NE(font, nullptr);
  // The NoFallback lookup returns null for a missing glyph, where the ordinary one would hide the
  // gap behind a substitute.
  EXPECT_EQ(font->FindGlyphNoFallback(0x20AC), nullptr);
  EXPECT_FALSE(atlas.UseCharacters("5 \xE2\x82\xAC"));  // "5 €"
  EXPECT_TRUE(atlas.Refresh());
  // The font is looked up again after the bake, so the check runs on the new bake's font and not
  // on a pointer from the old one.
  font = atlas.Baked(FontStyle::Normal, 28);
  EXPECT_NE(font->FindGlyphNoFallback(0x20AC), nullptr);
  EXPECT_TRUE(atlas.UseCharacters("\xE2\x82\xAC 9"));
  EXPECT_TRUE(atlas.UseCharacters("\xF0\x9F\x9A\x97")) << "past U+FFFF the replacement stands in: nothing to bake";
  EXPECT_NE(font->FindGlyphNoFallback(0xFFFD), nullptr);
}

TEST(UIAtlasTest, CornersAreQuarterDiscsWithSmoothEdges) {
  ImFontAtlas fonts;
  UIAtlas atlas(fonts);
  atlas.Use(FontStyle::Normal, 20);
  atlas.UseCorner(10);
  atlas.Refresh();
  const UIAtlas::Corner* corner = atlas.UseCorner(10);
  ASSERT_NE(corner, nullptr);
  const engine::AlphaTexture& texture = *atlas.texture();
  // Reads a texel counted from the corner's outer point towards its centre. Rounding removes the
  // float error left when texture coordinates are scaled back to whole texels.
  const auto at = [&](int x, int y) {
    const int u = static_cast<int>(std::lround(corner->outerU * static_cast<float>(texture.width()))) + x;
    const int v = static_cast<int>(std::lround(corner->outerV * static_cast<float>(texture.height()))) + y;
    return texture.pixels()[static_cast<size_t>(v * texture.width() + u)];
  };
  EXPECT_NEAR(corner->centreU - corner->outerU, 10.0f / static_cast<float>(texture.width()), 1e-6f);
  EXPECT_EQ(at(0, 0), 0) << "the outer corner is cut off";
  EXPECT_EQ(at(9, 9), 255) << "by the centre all is covered";
  // This texel's centre is about 9.51 from the disc's centre, just under half a texel inside the
  // rim, so slightly less than full coverage is accepted.
  EXPECT_GE(at(9, 0), 250) << "along the edges next to the straight sides";
  EXPECT_GE(at(0, 9), 250);
  EXPECT_EQ(at(10, 0), 255) << "one texel more each way, all covered";
  // Its centre lies 7.5 from the disc's centre each way, a distance of about 10.6 against a radius
  // of 10, so more than half a texel outside.
  EXPECT_EQ(at(2, 2), 0) << "just outside the rim";
  const int onArc = at(2, 3);  // a texel whose centre is a tenth of a texel inside the rim
  EXPECT_GT(onArc, 0);
  EXPECT_LT(onArc, 255);
}

}  // namespace
