#pragma once

#include <map>
#include <string>
#include <string_view>

namespace engine {

// Installation settings: "settings.json" in the data folder (one JSON object; strings, numbers and
// booleans are kept as their text) overridden by --set KEY=VALUE. Every key is listed in the README.
class Settings {
 public:
  // A missing file is an empty set; an unreadable or malformed one, or one over 1 MiB, is logged and
  // ignored, never rewritten.
  static void Load(const std::string& file);
  static void Set(const std::string& key, const std::string& value);
  static void Clear();

  static bool Has(std::string_view key);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  // A value that does not parse as the asked type yields the fallback.
  static int GetInt(std::string_view key, int fallback);
  static float GetFloat(std::string_view key, float fallback);
  static bool GetBool(std::string_view key, bool fallback);
  static std::map<std::string, std::string, std::less<>> All();
};

}  // namespace engine
