/*
 * Checks that ReadGames hands each game to its callback and returns nothing when it meets no
 * fault, even for extreme nesting.
 */
#include "sdk/selfads/SelfAdsXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ZentuSDK::SelfAds {
namespace {

TEST(SelfAdsXmlTest, AGameNameNestedFarDeeperThanAnyStackAllowsIsReadWhole) {
  // A reader that called itself once per level would run out of stack at this depth.
  constexpr int kDepth = 1'000'000;
  std::string name;
  for (int i = 0; i < kDepth; ++i) name += "<b>";
  name += "Lu Highway";
  for (int i = 0; i < kDepth; ++i) name += "</b>";
  const std::string xml =
      "<GamesConfig><Version>3</Version><Games><Game><Name>" + name + "</Name><Weight>2</Weight></Game></Games></GamesConfig>";
  std::vector<SelfAd> games;
  EXPECT_EQ(SelfAdsXml::ReadGames(xml, [&](SelfAd ad) { games.push_back(std::move(ad)); }), std::nullopt);
  ASSERT_EQ(games.size(), 1u);
  EXPECT_EQ(games[0].Name, "Lu Highway");
  EXPECT_EQ(games[0].Weight, 2.0f);
}

}  // namespace
}  // namespace ZentuSDK::SelfAds
