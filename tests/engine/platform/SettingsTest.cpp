/*
 * Tests the static Settings, which merge the values of a JSON file with overrides made through
 * Set. Values are kept as text and parsed only when a getter asks for a type, so the tests check
 * the stored text, the typed results and the fallbacks. LogCapture counts the messages, since a
 * bad file or value must be reported without stopping the program. The settings are shared by the
 * process, so the fixture clears them before and after each test.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "tests/engine/platform/PlatformTestSupport.h"

namespace engine {
namespace {

using test::LogCapture;
using test::TempFolder;

class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override { Settings::Clear(); }
  void TearDown() override { Settings::Clear(); }
  // Replaces the file's contents and closes it before returning, so the path can be passed
  // straight to Load.
  std::string Write(const std::string& json) {
    std::ofstream(file_) << json;
    return file_;
  }

  TempFolder folder_;
  std::string file_ = folder_.File("settings.json");
};

TEST_F(SettingsTest, FileValuesAreKeptAsTextAndOverridesWin) {
  LogCapture log;
  Settings::Load(Write(R"({"ads.latency": 0.5, "seed": 42, "big": 1e3, "windowed": true, "url": "http://127.0.0.1:8080",
                           "nested": {"a": 1}, "list": [1, 2], "nothing": null})"));
  // Only strings, numbers and booleans are accepted. An object, a list and null each cost one
  // error that names the key, and the rest of the file still loads.
  EXPECT_EQ(log.Count(LogLevel::Error, "\"nested\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "\"list\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Error, "\"nothing\""), 1);
  EXPECT_FALSE(Settings::Has("nested"));
  EXPECT_FALSE(Settings::Has("list"));
  EXPECT_FALSE(Settings::Has("nothing"));

  EXPECT_EQ(Settings::GetString("seed"), "42");
  EXPECT_EQ(Settings::GetString("windowed"), "true");
  EXPECT_EQ(Settings::GetString("url"), "http://127.0.0.1:8080");
  EXPECT_EQ(Settings::GetFloat("ads.latency", 0.0f), 0.5f);
  EXPECT_EQ(Settings::GetFloat("big", 0.0f), 1000.0f);
  EXPECT_EQ(Settings::GetInt("seed", 0), 42);
  EXPECT_TRUE(Settings::GetBool("windowed", false));

  Settings::Set("seed", "7");
  Settings::Set("extra", "x");
  EXPECT_EQ(Settings::GetInt("seed", 0), 7);
  const auto all = Settings::All();
  // Five values from the file (ads.latency, seed, big, windowed, url) plus "extra" make 6; the
  // overridden "seed" is counted once.
  EXPECT_EQ(all.size(), 6u);
  EXPECT_EQ(all.at("seed"), "7");
  EXPECT_EQ(all.at("extra"), "x");
  EXPECT_EQ(all.at("url"), "http://127.0.0.1:8080");

  // Loading again replaces the file's values and keeps the overrides.
  Settings::Load(Write(R"({"url": "file:///remote.json"})"));
  // "url" was never overridden, so it follows the new file, while "windowed" disappears with the
  // old one.
  EXPECT_EQ(Settings::GetString("url"), "file:///remote.json");
  EXPECT_FALSE(Settings::Has("windowed"));
  EXPECT_EQ(Settings::GetInt("seed", 0), 7);
}

TEST_F(SettingsTest, AMissingFileIsEmptyAndAMalformedOneIsLoggedAndIgnored) {
  LogCapture log;
  Settings::Load(folder_.File("absent.json"));
  EXPECT_TRUE(Settings::All().empty());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  Settings::Set("kept", "1");
  // An object cut short, two valid JSON texts that are not objects, and an empty file. The empty
  // file counts as malformed, unlike a missing one.
  for (const char* bad : {R"({"seed": 4)", "[1, 2]", "\"text\"", ""}) {
    SCOPED_TRACE(bad);
    // A good file is loaded first, so that "seed" exists and the check below proves that a failed
    // load drops the earlier file's values.
    Settings::Load(Write(R"({"seed": 4})"));
    // Starts after the good load, so it counts only what the bad file causes.
    LogCapture badLog;
    Settings::Load(Write(bad));
    EXPECT_EQ(badLog.Count(LogLevel::Error, "ignored"), 1);
    EXPECT_FALSE(Settings::Has("seed"));
    EXPECT_TRUE(Settings::Has("kept"));
    std::ifstream in(file_);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bad);  // never rewritten
  }
}

TEST_F(SettingsTest, AFileThatCannotBeReadIsLoggedAndIgnored) {
  // Each case builds something at the path that must not be read, with the reason expected in the
  // message. The last file is 9 bytes over the limit: 1048576 times x, plus 7 characters before
  // and 2 after, make 1048585.
  const struct {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* why;
  } cases[] = {
      {"a folder", [](const std::string& path) { std::filesystem::create_directory(path); }, "(it is a folder)"},
      // Opening a pipe for reading would wait for a writer forever.
      {"a pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "(not a regular file)"},
      {"too large",
       [](const std::string& path) { std::ofstream(path) << "{\"a\": \"" << std::string(1 << 20, 'x') << "\"}"; },
       "(it has 1048585 bytes, more than 1048576)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder_.File(std::string(c.name) + ".json");
    c.make(path);
    Settings::Set("kept", "1");
    LogCapture log;
    Settings::Load(path);
    EXPECT_EQ(log.Count(LogLevel::Error, "Settings: cannot read " + path + " " + c.why + "; ignored"), 1);
    // Only the override "kept" is there, so nothing was taken from the path.
    EXPECT_EQ(Settings::All().size(), 1u);
  }
}

TEST_F(SettingsTest, AValueThatDoesNotParseYieldsTheFallback) {
  // One text with the result expected from each getter; the same text may suit one type and not
  // another.
  struct Case {
    const char* text;
    int asInt;
    float asFloat;
    bool asBool;
  };
  // The fallbacks are -1, -1.0f and true.
  const Case cases[] = {
      {"12", 12, 12.0f, true},          {"-3", -3, -3.0f, true},
      {"1", 1, 1.0f, true},             {"0", 0, 0.0f, false},
      {"false", -1, -1.0f, false},      {"true", -1, -1.0f, true},
      {"3.5", -1, 3.5f, true},          {"1e3", -1, 1000.0f, true},
      {"12abc", -1, -1.0f, true},       {"", -1, -1.0f, true},
      {" 5", -1, -1.0f, true},          {"2147483648", -1, 2147483648.0f, true},
      {"yes", -1, -1.0f, true},         {"1e99", -1, -1.0f, true},
  };
  // The whole text must parse, so "12abc" and " 5" yield the fallback, and "3.5" is not cut down
  // to the integer 3. "2147483648" is one more than the largest int but fits a float exactly,
  // while "1e99" is too large even for a float.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings::Set("value", c.text);
    EXPECT_EQ(Settings::GetInt("value", -1), c.asInt);
    EXPECT_EQ(Settings::GetFloat("value", -1.0f), c.asFloat);
    EXPECT_EQ(Settings::GetBool("value", true), c.asBool);
  }
  EXPECT_EQ(Settings::GetInt("unset", 5), 5);
  EXPECT_EQ(Settings::GetString("unset", "x"), "x");

  LogCapture log;
  // "abc" has not been read under this key before, so its warning is still due.
  Settings::Set("value", "abc");
  EXPECT_EQ(Settings::GetInt("value", 5), 5);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"value\""), 1);
}

TEST_F(SettingsTest, ARefusedValueIsWarnedOnceForEachKeyAndValueHoweverOftenItIsRead) {
  LogCapture log;
  Settings::Set("a", "abc");
  Settings::Set("b", "abc");
  // Three rounds read "a" and "b" nine times in total, yet only one warning for each may result.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Settings::GetInt("a", 5), 5);
    EXPECT_EQ(Settings::GetFloat("b", 1.5f), 1.5f);
    // Shares the warning of GetFloat above: what counts is the key and its value, not which getter
    // refused it.
    EXPECT_EQ(Settings::GetSeconds("b", 2.0, 0.0, 10.0), 2.0);
  }
  Settings::Set("a", "later");
  // A new bad value under a known key is warned about afresh, but again only on the first of the
  // two reads.
  EXPECT_EQ(Settings::GetInt("a", 5), 5);
  EXPECT_EQ(Settings::GetInt("a", 5), 5);
  Settings::Set("a", "7");
  EXPECT_EQ(Settings::GetInt("a", 5), 7);
  std::vector<std::string> warnings;
  for (const LogCapture::Line& line : log.Lines()) {
    if (line.level == LogLevel::Warning) warnings.push_back(line.text);
  }
  // Comparing the whole list also fixes the order, which is that of the first refused reads, and
  // shows that the valid "7" added nothing.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "Settings: \"a\" = \"abc\" is not an integer; using the default",
                          "Settings: \"b\" = \"abc\" is not a number; using the default",
                          "Settings: \"a\" = \"later\" is not an integer; using the default",
                      }));
}

}  // namespace
}  // namespace engine
