/*
 * Checks the text layout functions without any real font: breaking text into lines, decoding
 * UTF-8, searching for a font size, placing lines by anchor and testing whether they fit. A
 * metrics class with fixed advances lets widths be added up by hand. Most tests walk a table of
 * cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextLayout.h"

namespace {

using engine::BreakLines;
using engine::TextAnchor;
using engine::TextLine;
using engine::Vector2;

// Every character 10 px wide, a space 5.
class FixedMetrics final : public engine::TextMetrics {
 public:
  float Advance(char32_t c) const override { return c == U' ' ? 5.0f : 10.0f; }
};

// Turns the begin and end offsets of each line back into text; end is one past the last byte, so
// an empty line has both equal.
std::vector<std::string> Texts(std::string_view text, const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

TEST(TextLayoutTest, LinesBreakAtNewlinesAndAtTheLastSpaceThatFits) {
  struct Case {
    const char* name;
    const char* text;
    float wrap;
    std::vector<std::string> lines;
    std::vector<float> widths;
  };
  // A wrap width of 0 means no limit. At 70, "aaa bbb" takes 30 + 5 + 30 = 65 and fits, while
  // adding " ccc" would make 100, so the break falls at the second space.
  const Case cases[] = {
      {"one line", "Play", 0, {"Play"}, {40}},
      {"newlines, wrapping or not", "Best\n\nScore", 0, {"Best", "", "Score"}, {40, 0, 50}},
      {"wrapped at the last space that fits", "aaa bbb ccc", 70, {"aaa bbb", "ccc"}, {65, 30}},
      {"every word on its own line", "aaa bbb ccc", 50, {"aaa", "bbb", "ccc"}, {30, 30, 30}},
      {"no wrap width: one line", "aaa bbb ccc", 0, {"aaa bbb ccc"}, {100}},
      {"a word that fits exactly", "aaaaa bb", 50, {"aaaaa", "bb"}, {50, 20}},
      {"spaces at the break are dropped", "aaa    bbb", 40, {"aaa", "bbb"}, {30, 30}},
      {"trailing spaces do not count", "ab   ", 0, {"ab   "}, {20}},
      {"a word wider than the line breaks inside", "abcdefgh", 35, {"abc", "def", "gh"}, {30, 30, 20}},
      {"leading spaces of a paragraph stay", "  ab", 0, {"  ab"}, {30}},
      {"a newline ends the last line empty", "ab\n", 0, {"ab", ""}, {20, 0}},
  };
  const FixedMetrics metrics;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The vector starts with a stale line, so a BreakLines that appended instead of replacing
    // would fail every case.
    std::vector<TextLine> lines{{7, 9, 1.0f}};  // what a text held before: replaced
    BreakLines(c.text, metrics, c.wrap, lines);
    const std::vector<std::string> texts = Texts(c.text, lines);
    // Line texts end at their last character that is not a space.
    std::vector<std::string> expected;
    // The table keeps trailing spaces readable, and they are stripped here to match: "ab   " is
    // expected as "ab" with width 20.
    for (std::string l : c.lines) {
      while (!l.empty() && l.back() == ' ') l.pop_back();
      expected.push_back(l);
    }
    EXPECT_EQ(texts, expected);
    ASSERT_EQ(lines.size(), c.widths.size());
    for (size_t i = 0; i < lines.size(); ++i) EXPECT_FLOAT_EQ(lines[i].width, c.widths[i]) << "line " << i;
  }
  // An empty text gives no lines at all, unlike "ab\n", which gives a second, empty one.
  std::vector<TextLine> lines{{0, 2, 20.0f}};
  BreakLines("", metrics, 100, lines);
  EXPECT_TRUE(lines.empty());
}

TEST(TextLayoutTest, CodePointsAreReadFromUtf8AndBrokenBytesReadAsReplacements) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<char32_t> expected;
  };
  // In the malformed cases each bad byte yields its own U+FFFD, so the three bytes of a surrogate
  // read as three. The stray byte's literal is split because b is a hex digit and would otherwise
  // join the escape before it.
  const Case cases[] = {
      {"ASCII", "Lu", {U'L', U'u'}},
      {"two, three and four bytes", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x97", {U'é', U'€', 0x1F697}},
      {"a stray continuation byte",
       "a\x80"
       "b",
       {U'a', 0xFFFD, U'b'}},
      {"a sequence cut short at the end", "a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
      {"an overlong form", "\xC0\xAF", {0xFFFD, 0xFFFD}},
      {"a surrogate", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<char32_t> read;
    // NextCodePoint moves i itself, which is why the loop has no increment. It must advance on
    // broken bytes too, or the loop would not end.
    for (size_t i = 0; i < c.bytes.size();) read.push_back(engine::NextCodePoint(c.bytes, i));
    EXPECT_EQ(read, c.expected);
  }
}

TEST(TextLayoutTest, TheLargestFittingSizeIsFoundAndTheSmallestStandsInWhenNoneFits) {
  std::vector<int> tried;
  // Builds a predicate that accepts sizes up to the limit and notes each one asked about, so the
  // tests can judge the search as well as its result.
  const auto fitsUpTo = [&tried](int limit) {
    return [&tried, limit](int size) {
      tried.push_back(size);
      return size <= limit;
    };
  };
  EXPECT_EQ(engine::LargestFittingSize(40, 20, fitsUpTo(40)), 40);
  EXPECT_EQ(tried, std::vector<int>{40}) << "a text that fits is not searched";
  EXPECT_EQ(engine::LargestFittingSize(40, 20, fitsUpTo(27)), 27);
  EXPECT_EQ(engine::LargestFittingSize(40, 20, fitsUpTo(20)), 20);
  EXPECT_EQ(engine::LargestFittingSize(40, 20, fitsUpTo(3)), 20) << "never below the smallest";
  // Earlier searches filled the list, so it is emptied before counting. Walking down from 64 to 33
  // would take 32 tries; the largest size first and then halving needs at most seven.
  tried.clear();
  engine::LargestFittingSize(64, 32, fitsUpTo(33));
  EXPECT_LE(tried.size(), 7u) << "halving, not walking, through the sizes";
}

TEST(TextLayoutTest, LinesStartWhereTheAnchorPutsTheBlockOfLines) {
  struct Case {
    TextAnchor anchor;
    Vector2 first, second;  // the two lines' origins, 40 and 20 px wide, in a 100×100 box
  };
  // Two lines of 30 make a block 60 high, leaving 40 spare in the box: middle anchors start at y
  // 20, lower ones at 40. Sideways each line is placed by its own width, so centring gives x 30
  // for the first and 40 for the second.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {0, 0}, {0, 30}},      {TextAnchor::UpperCenter, {30, 0}, {40, 30}},
      {TextAnchor::MiddleRight, {60, 20}, {80, 50}}, {TextAnchor::LowerLeft, {0, 40}, {0, 70}},
      {TextAnchor::LowerCenter, {30, 40}, {40, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    EXPECT_EQ(engine::LineOrigin(c.anchor, {100, 100}, 40, 0, 2, 30), c.first);
    EXPECT_EQ(engine::LineOrigin(c.anchor, {100, 100}, 20, 1, 2, 30), c.second);
  }
}

TEST(TextLayoutTest, LinesFitWhenBothTheirWidthAndTheirHeightDo) {
  const std::vector<TextLine> lines = {{0, 1, 80}, {1, 2, 100}};
  // Both limits are inclusive: the widest line is exactly 100 and two lines of 30 are exactly 60.
  // A line height of 31 makes 62, which no longer fits.
  EXPECT_TRUE(engine::LinesFit(lines, 30, {100, 60}));
  EXPECT_FALSE(engine::LinesFit(lines, 30, {99, 60})) << "too wide";
  EXPECT_FALSE(engine::LinesFit(lines, 31, {100, 60})) << "too tall";
}

}  // namespace
