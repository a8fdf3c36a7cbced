/*
 * Checks the log lines that the U3dCall functions leave, with the SDK configuration's test flag
 * off and on. Rating and sharing follow the configured package, while the two store page calls use
 * the id passed to them.
 */
#include "promo/U3dCall.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "sdk/core/SDKConfig.h"
#include "tests/promo/PromoFixture.h"

namespace promotest {
namespace {

class U3dCallTest : public PromoTest {
 protected:
  // Resetting in the destructor keeps the test flag from reaching the next test, even when a check
  // here fails.
  ~U3dCallTest() override { ZentuSDK::Config::SDKConfig::Reset(); }
};

TEST_F(U3dCallTest, RatingAndSharingNameTheAppsOwnPackageOfTheSdkConfiguration) {
  const struct {
    bool test;
    const char* package;
  } configurations[] = {{false, "com.torvane.lu"}, {true, "com.test.sdktools.test"}};
  for (const auto& config : configurations) {
    SCOPED_TRACE(config.package);
    ZentuSDK::Config::SDKConfig::Instance().IsTest(config.test);
    const std::string package = config.package;
    // Built anew for each configuration because the expected lines contain its package: with the
    // flag on, rating must log "Rate: com.test.sdktools.test" and then open the store page of that
    // same id.
    const struct {
      const char* what;
      std::function<void()> call;
      std::vector<std::string> lines;
    } cases[] = {
        {"rate", U3dCall::rateGame, {"Rate: " + package, "OpenURL: https://play.google.com/store/apps/details?id=" + package}},
        {"share", U3dCall::ShareOther, {"ShareOther:" + package}},
        {"store page", [] { U3dCall::OpenDownload("com.torvane.rally"); },
         {"Download: com.torvane.rally", "OpenURL: https://play.google.com/store/apps/details?id=com.torvane.rally"}},
        {"store page, the older way", [] { U3dCall::OpenGooglePlay("com.torvane.rally"); },
         {"Download: com.torvane.rally", "OpenURL: https://play.google.com/store/apps/details?id=com.torvane.rally"}},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(c.what);
      const size_t before = log.Lines().size();
      c.call();
      // All four prefixes are collected for each call, so a share that also opened a page would
      // fail.
      EXPECT_EQ(LinesAfter(before, engine::LogLevel::Info, {"Rate: ", "ShareOther:", "Download: ", "OpenURL: "}), c.lines);
    }
  }
}

}  // namespace
}  // namespace promotest
