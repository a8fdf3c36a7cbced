/*
 * Checks how the parts of an event turn into the names that are sent: joined by underscores, cut
 * to 39 characters, with chosen prefixes going out ahead of the full name. Each check passes its
 * call to Sent, which empties the shared EventList, runs the call and returns the whole list. A
 * surplus, missing or reordered name therefore fails the comparison.
 */
#include "sdk/core/Analytics.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/core/ADType.h"
#include "sdk/core/EventType.h"
#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Analytics {
namespace {

// The service client is not ready in these tests: what is sent is held back, in order.
class AnalyticsTest : public test::SdkTest {
 protected:
  static std::vector<std::string> Sent(const std::function<void()>& send) {
    // The list is static and outlives a test, so it is emptied before each send; otherwise the
    // names of earlier checks would be compared too.
    Analytics::EventList.clear();
    send();
    return Analytics::EventList;
  }
};

using Names = std::vector<std::string>;

TEST_F(AnalyticsTest, PartsAreJoinedWithPrefixesSentFirstAndNeverTwice) {
  // The second argument holds indexes of parts. Index 2 sends the name that ends with part 2,
  // "SelfAds_ParsingXMLData_Failed", before the full name, whose last part is then cut to
  // "System.Fo" by the 39-character limit.
  EXPECT_EQ(Sent([] { Analytics::Event({"SelfAds", "ParsingXMLData", "Failed", "System.FormatException"}, {2}); }),
            (Names{"SelfAds_ParsingXMLData_Failed", "SelfAds_ParsingXMLData_Failed_System.Fo"}));
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Failed, "HTTP/1.1 404"}, {1}); }),
            (Names{"HttpDownload_Failed", "HttpDownload_Failed_HTTP/1.1 404"}));
  // Index 1 is the last part here, so the prefix equals the full name and goes out once.
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::FireMgr, FireMgrEnum::ReadFile}, {1}); }), Names{"FireMgr_ReadFile"});
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::InitSDK, InitSDKEnum::InitSDKFirst}, {0}); }),
            (Names{"InitSDK", "InitSDK_InitSDKFirst"}));
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::InitSDK}); }), Names{"InitSDK"});
  EXPECT_EQ(Sent([] { Analytics::Event({}); }), Names{});
}

TEST_F(AnalyticsTest, AnAbsentPartAddsNothingButKeepsItsSeparator) {
  const std::optional<std::string> none;
  EXPECT_EQ(Sent([&] { Analytics::Event({none, "Failed"}); }), Names{"_Failed"});
  // The trailing separator makes the full name differ from its prefix, so both are sent.
  EXPECT_EQ(Sent([&] { Analytics::Event({"Firebase", "GetValue", none}, {1}); }), (Names{"Firebase_GetValue", "Firebase_GetValue_"}));
  EXPECT_EQ(Sent([&] { Analytics::Event({"A", std::nullopt, "C"}); }), Names{"A__C"});
}

TEST_F(AnalyticsTest, NamesOfFortyCharactersOrMoreAreCutToThirtyNine) {
  EXPECT_EQ(Sent([] { Analytics::Event(std::string(45, 'x')); }), Names{std::string(39, 'x')});
  EXPECT_EQ(Sent([] { Analytics::Event(std::string(39, 'y')); }), Names{std::string(39, 'y')});
  EXPECT_EQ(Sent([] { Analytics::Event("InitSDK_InitSelfAds_Failed_System.NullReferenceException"); }),
            Names{"InitSDK_InitSelfAds_Failed_System.NullR"});
  // The fetch-handled names are 40 long.
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::Firebase, FirebaseEnum::FetchData, FirebaseEnum::FetchComplete, "Pending"}); }),
            Names{"Firebase_FetchData_FetchComplete_Pendin"});
  // Characters, not bytes: a cut never splits one.
  std::string accents;
  for (int i = 0; i < 45; ++i) accents += "é";
  // "é" takes two bytes in UTF-8, so 39 characters are 78 bytes.
  EXPECT_EQ(Sent([&] { Analytics::Event(accents); }), Names{accents.substr(0, 78)});
  EXPECT_EQ(Analytics::CheckEventNameLength(std::nullopt), std::nullopt);
}

TEST_F(AnalyticsTest, EnumValuesGoIntoNamesAsWritten) {
  // The odd spelling is part of the name that is sent; respelling the enumerator would change the
  // event.
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::AD, Ad::ADType::Interstitial, AdState::IsEUAccpetPAds}); }),
            Names{"AD_Interstitial_IsEUAccpetPAds"});
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::SelfAds, SelfAdsEnum::ShowSelfFullCenterAd, Result::TimeOut}); }),
            Names{"SelfAds_ShowSelfFullCenterAd_TimeOut"});
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::AD, Ad::ADType::Reward, OnAdState::OnAdDidRecordImpression}); }),
            Names{"AD_Reward_OnAdDidRecordImpression"});
  EXPECT_EQ(Sent([] { Analytics::Event({EventType::Other, OtherEnum::ShareOther, "pkg"}); }), Names{"Other_ShareOther_pkg"});
  EXPECT_EQ(Name(Ad::AdState::OnAdClick), "OnAdClick");
  // The numbers are pinned as well as the names, so inserting an enumerator ahead of these two
  // fails here.
  EXPECT_EQ(static_cast<int>(Ad::AdState::OnAdClick), 15);
  EXPECT_EQ(static_cast<int>(EventType::Firebase), 3);
}

}  // namespace
}  // namespace ZentuSDK::Analytics
