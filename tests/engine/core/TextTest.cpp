/*
 * Runs tables of cases through trimming, number parsing and number printing, with each row's text
 * traced so that a failure names its row. Strict parsing takes a text only as a whole, while the
 * written form also lets surrounding blanks and one plus through. Printing is tied to strict
 * parsing: the shortest text of a float must parse back to the very same value.
 */
#include "engine/core/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace engine {
namespace {

TEST(Text, TrimTakesTheBlanksOffBothEndsOnly) {
  const struct {
    const char* text;
    const char* trimmed;
  } cases[] = {{"", ""}, {" \t\r\n\v\f", ""}, {"  a b  ", "a b"}, {"\nvalue\r\n", "value"}, {"a\tb", "a\tb"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Trim(c.text), c.trimmed);
  }
}

TEST(Text, ANumberIsTheWholeTextOrNone) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
    // A value-initialised errc means no error, so a row pins both the result and the reason for a
    // failure.
    std::errc error;
  } cases[] = {
      {"12", 12, std::errc()},
      {"-2147483648", std::numeric_limits<int32_t>::min(), std::errc()},
      {"2147483648", std::nullopt, std::errc::result_out_of_range},
      {"99999999999999999999", std::nullopt, std::errc::result_out_of_range},
      // Beyond 32 bits but not a number as a whole: not a number.
      {"99999999999x", std::nullopt, std::errc::invalid_argument},
      {"12abc", std::nullopt, std::errc::invalid_argument},
      {" 5", std::nullopt, std::errc::invalid_argument},
      {"5 ", std::nullopt, std::errc::invalid_argument},
      {"+5", std::nullopt, std::errc::invalid_argument},
      {"3.5", std::nullopt, std::errc::invalid_argument},
      {"", std::nullopt, std::errc::invalid_argument},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::errc error{};
    EXPECT_EQ(ParseNumber<int32_t>(c.text, &error), c.value);
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(ParseNumber<double>("1e3"), 1000.0);
  // 1e99 is beyond the largest float, about 3.4e38, and gives no value rather than infinity.
  EXPECT_EQ(ParseNumber<float>("1e99"), std::nullopt);
  // A minus sign is refused for an unsigned type; -1 must not wrap round to the largest value.
  EXPECT_EQ(ParseNumber<uint64_t>("-1"), std::nullopt);
}

TEST(Text, AWrittenNumberMayHaveBlanksAroundAndAPlusBefore) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {{" 12 ", 12}, {"+7", 7}, {"\t-3\n", -3}, {" +0 ", 0}, {"+-5", std::nullopt},
               {"++5", std::nullopt}, {"+", std::nullopt}, {"+ 5", std::nullopt}, {"1 2", std::nullopt}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWrittenNumber<int32_t>(c.text), c.value);
  }
  // The blanks around the number must not hide the real reason: it is out of range, not malformed.
  std::errc error{};
  EXPECT_EQ(ParseWrittenNumber<int32_t>(" 2147483648 ", &error), std::nullopt);
  EXPECT_EQ(error, std::errc::result_out_of_range);
  EXPECT_EQ(ParseWrittenNumber<float>(" +0.25 "), 0.25f);
}

TEST(Text, ShortestTextReadsBackAsTheSameValue) {
  const struct {
    float value;
    const char* text;
  } floats[] = {{10.0f, "10"}, {0.4f, "0.4"}, {1e20f, "1e+20"}, {-0.5f, "-0.5"}, {0.1f + 0.2f, "0.3"}};
  for (const auto& c : floats) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShortestText(c.value), c.text);
    // Exact equality on purpose: a text that is short but one bit off would fail here.
    EXPECT_EQ(ParseNumber<float>(ShortestText(c.value)), c.value);
  }
  // A double keeps every digit it needs; the same sum as a float does not.
  EXPECT_EQ(ShortestText(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ShortestText(0.001), "0.001");
  EXPECT_EQ(ShortestText(std::numeric_limits<double>::infinity()), "inf");
}

}  // namespace
}  // namespace engine
