#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One stored preference, as the report lists it.
struct PrefEntry {
  enum class Type { Int, Float, String };
  std::string key;
  Type type = Type::Int;
  long long intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

// The key-value preference store (integers, floats, strings) on SQLite. Reads come from memory;
// changes are pending until Save, which commits all of them in one transaction; Close saves.
// A crash or kill loses at most the unsaved changes and never corrupts the file; a damaged or
// unreadable database is moved aside with a log line and the store starts empty.
// A key holds one type: reading it as another type yields the fallback.
// A file or folder this process cannot write is read, and the store goes on in memory with what it
// holds, saying once that nothing will be saved; without any usable file it works in memory only.
// Before Open and after Close it is empty; Open replaces whatever was set before it. Main thread only.
class PlayerPrefs {
 public:
  static void Open(const std::string& databaseFile);
  static void Close();
  static bool IsOpen();

  static int GetInt(std::string_view key, int fallback = 0);
  static void SetInt(std::string_view key, int value);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetFloat(std::string_view key, float value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  static void Save();

  // Every stored key in key order.
  static std::vector<PrefEntry> Entries();
};

}  // namespace engine
