/*
 * Checks how the SDK decides whether the consent rules of the EEA apply, by asking a small HTTP
 * service on loopback. The parsing rule is tested on plain strings, then the whole path from the
 * configured address through the download to the kept answer. Whatever is missing, malformed,
 * refused or late counts as inside the EEA. A test sets the address before its first query,
 * because an answer or a failed download is kept by the region object.
 */
#include "sdk/ads/ConsentRegion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "tests/sdk/core/SdkTestSupport.h"

namespace ZentuSDK::Ad {
namespace {

class ConsentRegionTest : public test::SdkTest {
 protected:
  // The consent-region service on loopback, answering `document` with `status`.
  void Serve(std::string document, int status = 200) {
    // The handler owns its copy of the document, so it can answer after Serve has returned. It
    // counts its calls, which lets a test tell a kept answer from a second download; the counter
    // is atomic, so it holds even if the handler runs on another thread.
    server.Get("/region", [this, document = std::move(document), status](const LoopbackRequest&, LoopbackResponse& res) {
      ++downloads;
      res.status = status;
      res.body = document;
      res.contentType = "application/json";
    });
    // The address is read only after the start, when the server is up and can be reached under it.
    server.Start();
    engine::Settings::Set("consent.regionUrl", server.Url("/region"));
  }
  // Exactly one match is required, so a warning repeated by a second query fails the check too.
  bool Warned(const std::string& part) const { return log.Count(engine::LogLevel::Warning, part) == 1; }

  LoopbackServer server;
  std::atomic<int> downloads{0};
  ConsentRegion region;
};

TEST_F(ConsentRegionTest, OnlyAClearFalseAfterTheMemberSaysTheRequestIsOutsideTheEea) {
  // Only a bare false counts, with or without white space before it. A quoted "false", another
  // member name, an empty text or one cut off after the colon leaves the answer at true. When the
  // member appears twice, the first one decides: false followed by true gives false.
  const struct {
    const char* document;
    bool inEea;
  } cases[] = {
      {R"({"is_request_in_eea_or_unknown": false})", false},
      {R"({"is_request_in_eea_or_unknown":false})", false},
      {"{\"is_request_in_eea_or_unknown\":\n\t false }", false},
      {R"({"is_request_in_eea_or_unknown": true})", true},
      {R"({"is_request_in_eea_or_unknown": "false"})", true},
      {R"({"is_request_in_eea": false})", true},
      {"", true},
      {R"({"is_request_in_eea_or_unknown":)", true},
      {R"({"is_request_in_eea_or_unknown":   )", true},
      {R"({"other": 1, "is_request_in_eea_or_unknown": false, "is_request_in_eea_or_unknown": true})", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.document);
    EXPECT_EQ(ConsentRegion::IsRequestInEeaOrUnknown(c.document), c.inEea);
  }
}

TEST_F(ConsentRegionTest, TheServicesAnswerIsLoggedAndKeptForTheRun) {
  Serve(R"({"is_request_in_eea_or_unknown": false})");
  EXPECT_FALSE(region.IsGDPRApplicable());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, R"(AD: Download EU_QUERY_URL: {"is_request_in_eea_or_unknown": false})"));
  // Asking twice and counting one download shows that the second answer came from memory.
  EXPECT_FALSE(region.IsGDPRApplicable());
  EXPECT_EQ(downloads, 1);
  EXPECT_EQ(region.answer(), false);
}

TEST_F(ConsentRegionTest, AnHttpErrorCountsAsInTheEeaAndIsNotAskedAgain) {
  Serve("Service Unavailable", 503);
  EXPECT_TRUE(region.IsGDPRApplicable());
  EXPECT_TRUE(Warned("AD: Download EU_QUERY_URL failed, taken as in the EEA: HTTP/1.1 503"));
  EXPECT_TRUE(region.IsGDPRApplicable());
  EXPECT_EQ(downloads, 1);
}

TEST_F(ConsentRegionTest, NoAddressAndNoServerCountAsInTheEea) {
  EXPECT_TRUE(region.IsGDPRApplicable());
  EXPECT_TRUE(Logged(engine::LogLevel::Info, "AD: no consent-region address is set (consent.regionUrl), taken as in the EEA"));

  // A fresh object starts with no answer kept from the case above.
  ConsentRegion refused;
  engine::Settings::Set("consent.regionUrl", RefusedUrl("/region"));
  EXPECT_TRUE(refused.IsGDPRApplicable());
  EXPECT_TRUE(Warned("AD: Download EU_QUERY_URL failed, taken as in the EEA: "));
}

TEST_F(ConsentRegionTest, AServiceThatNeverAnswersIsGivenUpAfterTheTimeOut) {
  SilentServer silent;
  engine::Settings::Set("consent.regionUrl", silent.Url("/region"));
  // Half a second keeps the test short; the query blocks its caller until the answer or the
  // time-out.
  engine::Settings::Set("consent.timeoutSeconds", "0.5");
  EXPECT_TRUE(region.IsGDPRApplicable());
  EXPECT_TRUE(Warned("timed out"));
}

}  // namespace
}  // namespace ZentuSDK::Ad
