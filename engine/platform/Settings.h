#pragma once

#include <map>
#include <optional>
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
  // A number of seconds from `least` to `most`; the fallback when the value is no such number (NaN,
  // infinite, out of range, not a number at all).
  static double GetSeconds(std::string_view key, double fallback, double least, double most);
  static std::map<std::string, std::string, std::less<>> All();

  // `text` as a number of seconds from `least` to `most`, or none.
  static std::optional<double> ParseSeconds(std::string_view text, double least, double most);
  // Logs `line`, the warning that setting `key` is refused its `value`, once for each key and value
  // however often it is read (settings are read again and again: every frame, every request).
  static void WarnOnce(std::string_view key, std::string_view value, const std::string& line);
};

}  // namespace engine
