#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/PlayerPrefs.h"

// A real preference store on a database file of its own, opened for each test.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lu-progress-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    file = (folder / "prefs.db").string();
    engine::PlayerPrefs::Open(file);
  }
  void TearDown() override {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
  }

  // The next start of the app: everything in memory is gone, the file is read again.
  void Relaunch() {
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(file);
  }

  // The entry as stored, bypassing every façade.
  static std::optional<engine::PrefEntry> Stored(std::string_view key) {
    for (engine::PrefEntry& entry : engine::PlayerPrefs::Entries()) {
      if (entry.key == key) return entry;
    }
    return std::nullopt;
  }
  static void ExpectStoredInt(std::string_view key, long long value) {
    auto entry = Stored(key);
    ASSERT_TRUE(entry) << key;
    EXPECT_EQ(entry->type, engine::PrefEntry::Type::Int) << key;
    EXPECT_EQ(entry->intValue, value) << key;
  }
  static void ExpectStoredString(std::string_view key, std::string_view value) {
    auto entry = Stored(key);
    ASSERT_TRUE(entry) << key;
    EXPECT_EQ(entry->type, engine::PrefEntry::Type::String) << key;
    EXPECT_EQ(entry->stringValue, value) << key;
  }
  static void ExpectStoredFloat(std::string_view key, float value) {
    auto entry = Stored(key);
    ASSERT_TRUE(entry) << key;
    EXPECT_EQ(entry->type, engine::PrefEntry::Type::Float) << key;
    EXPECT_FLOAT_EQ(entry->floatValue, value) << key;
  }

  std::filesystem::path folder;
  std::string file;
};
