/*
 * Checks how an ad unit's simulated behaviour is read from text settings: which load and show
 * answers are accepted, which key wins when several are set, and what happens to a value that
 * cannot be parsed. The first test calls the static parsers directly, while the others write keys
 * into Settings, build an AdBehaviourSettings and compare what ForUnit or InitSeconds returns.
 * Settings is reached through static calls and so outlives any one settings object, which is why
 * stale keys have to be cleared between tests and between table rows.
 */
#include "engine/services/AdUnitBehaviour.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/Settings.h"
#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

class AdUnitBehaviourTest : public testing::Test {
 protected:
  // Clearing on both sides keeps keys left by earlier tests out of this one, and this test's keys
  // out of whatever runs next in the process.
  AdUnitBehaviourTest() { Settings::Clear(); }
  ~AdUnitBehaviourTest() override { Settings::Clear(); }
};

TEST_F(AdUnitBehaviourTest, LoadAndShowAnswersParseOrSayWhatIsWrong) {
  using Answer = AdUnitBehaviour::Answer;
  // After "fail:" comes a whole number and then an optional message. Only the first colon after
  // the number separates, so "fail:-1:a: b" gives code -1 and the message "a: b", and "fail:0"
  // gives an empty message.
  const struct {
    const char* text;
    bool ok;
    Answer answer;
    AdError error;
  } loads[] = {
      {"fill", true, Answer::Fill, {}},
      {"never", true, Answer::Never, {}},
      {"fail:3:No fill.", true, Answer::Fail, {3, "No fill."}},
      {"fail:-1:a: b", true, Answer::Fail, {-1, "a: b"}},
      {"fail:0", true, Answer::Fail, {0, ""}},
      {"fail:", false, Answer::Fill, {}},
      {"fail:x:No fill.", false, Answer::Fill, {}},
      {"fail:3.5:No fill.", false, Answer::Fill, {}},
      {"Fill", false, Answer::Fill, {}},
      {"", false, Answer::Fill, {}},
  };
  for (const auto& c : loads) {
    SCOPED_TRACE(c.text);
    AdUnitBehaviour b;
    std::string error;
    EXPECT_EQ(AdUnitBehaviour::ParseLoad(c.text, b, error), c.ok);
    // The error text is filled exactly when parsing fails, so a caller may test either the result
    // or the text.
    EXPECT_EQ(error.empty(), c.ok);
    // Rejected rows expect Fill and an empty error, the state of an untouched AdUnitBehaviour: a
    // failed parse must not leave half a result behind.
    EXPECT_EQ(b.load, c.answer);
    EXPECT_EQ(b.loadError, c.error);
  }

  const struct {
    const char* text;
    bool ok;
    std::optional<AdError> error;
  } shows[] = {
      {"open", true, std::nullopt},
      {"fail:7:Ad expired.", true, AdError{7, "Ad expired."}},
      {"fail:seven", false, std::nullopt},
      {"close", false, std::nullopt},
  };
  for (const auto& c : shows) {
    SCOPED_TRACE(c.text);
    AdUnitBehaviour b;
    std::string error;
    EXPECT_EQ(AdUnitBehaviour::ParseShow(c.text, b, error), c.ok);
    EXPECT_EQ(error.empty(), c.ok);
    // No error stands for an ad that opens, so a rejected text such as "close" also leaves this
    // empty.
    EXPECT_EQ(b.showError, c.error);
  }
}

TEST_F(AdUnitBehaviourTest, AUnitsOwnKeyWinsOverTheDefaultKeyWhichWinsOverTheBuiltInValue) {
  Settings::Set("adnet.default.latencySeconds", "2");
  Settings::Set("adnet.unit.mine.latencySeconds", "0.25");
  Settings::Set("adnet.default.load", "fail:3:No fill.");
  Settings::Set("adnet.unit.mine.load", "never");
  Settings::Set("adnet.unit.mine.rewardType", "tickets");
  Settings::Set("adnet.default.rewardAmount", "2.5");
  Settings::Set("adnet.unit.mine.paidMicros", "70");
  AdBehaviourSettings settings(/*headless=*/true);

  const AdUnitBehaviour mine = settings.ForUnit("mine");
  EXPECT_EQ(mine.latencySeconds, 0.25);
  EXPECT_EQ(mine.load, AdUnitBehaviour::Answer::Never);
  // Each field is looked up separately: the type comes from the unit's own key and the amount from
  // the default key, and both end up in one reward.
  EXPECT_EQ(mine.reward, (AdReward{"tickets", 2.5}));
  // Only the micros were set, so the currency keeps its built-in "USD".
  EXPECT_EQ(mine.paid, (AdValue{70, "USD"}));

  const AdUnitBehaviour other = settings.ForUnit("other");
  EXPECT_EQ(other.latencySeconds, 2.0);
  EXPECT_EQ(other.load, AdUnitBehaviour::Answer::Fail);
  EXPECT_EQ(other.loadError, (AdError{3, "No fill."}));
  EXPECT_EQ(other.reward, (AdReward{"coins", 2.5}));
  EXPECT_EQ(other.paid.valueMicros, 1000);
  EXPECT_EQ(other.impressionSeconds, 1.0);
  EXPECT_EQ(other.rewardSeconds, 5.0);
  EXPECT_FALSE(other.showError.has_value());
}

TEST_F(AdUnitBehaviourTest, FullScreenAdsCloseByThemselvesOnlyInHeadlessRunsUnlessASettingSaysSo) {
  // An empty `closes` means the ad stays open until something else closes it. A null
  // `closeSeconds` leaves the key unset, so the headless flag alone decides.
  const struct {
    bool headless;
    const char* closeSeconds;
    std::optional<double> closes;
  } cases[] = {
      {true, nullptr, AdBehaviourSettings::kHeadlessCloseSeconds},
      {false, nullptr, std::nullopt},
      {true, "never", std::nullopt},
      {false, "3", 3.0},
      {true, "0", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.headless ? "headless, " : "window, ") + (c.closeSeconds ? c.closeSeconds : "unset"));
    // The fixture clears only once per test, so without this the "never" row's key would still be
    // set for the rows after it.
    Settings::Clear();
    if (c.closeSeconds) Settings::Set("adnet.default.closeSeconds", c.closeSeconds);
    EXPECT_EQ(AdBehaviourSettings(c.headless).ForUnit("u").closeSeconds, c.closes);
  }
}

TEST_F(AdUnitBehaviourTest, AValueThatDoesNotParseIsLoggedOnceAndItsBuiltInValueUsed) {
  // The word "never" is refused as a latency although closeSeconds accepts it, and "inf" is
  // refused although it reads as a floating-point number.
  const struct {
    const char* key;
    const char* value;
  } cases[] = {
      {"adnet.unit.u.latencySeconds", "-1"},   {"adnet.unit.u.latencySeconds", "soon"},
      {"adnet.unit.u.latencySeconds", "never"}, {"adnet.unit.u.impressionSeconds", "inf"},
      {"adnet.unit.u.closeSeconds", "later"},  {"adnet.unit.u.load", "sometimes"},
      {"adnet.unit.u.show", "fail:x"},         {"adnet.unit.u.paidMicros", "1.5"},
      {"adnet.unit.u.rewardAmount", "ten"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.value);
    Settings::Clear();
    Settings::Set(c.key, c.value);
    test::LogCapture log;
    AdBehaviourSettings settings(/*headless=*/true);
    AdUnitBehaviour first = settings.ForUnit("u");
    // A second lookup through the same object meets the same bad value again, and the warning
    // count below must still be one.
    settings.ForUnit("u");
    EXPECT_EQ(log.Count(LogLevel::Warning, std::string("\"") + c.key + "\" = \"" + c.value + "\" is ignored"), 1);
    // The rows set keys for unit "u" only, so a unit with another name shows the built-in values
    // to compare with.
    const AdUnitBehaviour builtIn = AdBehaviourSettings(true).ForUnit("none");
    EXPECT_EQ(first.latencySeconds, builtIn.latencySeconds);
    EXPECT_EQ(first.impressionSeconds, builtIn.impressionSeconds);
    EXPECT_EQ(first.closeSeconds, builtIn.closeSeconds);
    EXPECT_EQ(first.load, builtIn.load);
    EXPECT_EQ(first.showError, builtIn.showError);
    EXPECT_EQ(first.paid, builtIn.paid);
    EXPECT_EQ(first.reward, builtIn.reward);
  }
}

TEST_F(AdUnitBehaviourTest, InitialisationTakesItsSecondsOrNever) {
  const struct {
    const char* value;
    std::optional<double> seconds;
  } cases[] = {{nullptr, AdBehaviourSettings::kDefaultInitSeconds}, {"3", 3.0}, {"never", std::nullopt}, {"-2", 0.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "unset");
    Settings::Clear();
    if (c.value) Settings::Set("adnet.initSeconds", c.value);
    EXPECT_EQ(AdBehaviourSettings(false).InitSeconds(), c.seconds);
  }
}

}  // namespace
}  // namespace engine
