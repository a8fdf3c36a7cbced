#include "engine/net/SecondsSetting.h"

#include <charconv>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Whether "key=value" is refused for the first time.
bool FirstRefusal(std::string_view key, const std::string& value) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> refused;
  std::lock_guard lock(mutex);
  return refused.insert(std::string(key) + '=' + value).second;
}

std::string Text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

}  // namespace

double SecondsSetting(std::string_view key, double fallback, double least, double most) {
  if (!Settings::Has(key)) return fallback;
  const std::string text = Settings::GetString(key);
  double seconds = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  const bool number = error == std::errc() && end == text.data() + text.size();
  // NaN fails both comparisons.
  if (number && seconds >= least && seconds <= most) return seconds;
  if (FirstRefusal(key, text)) {
    Log::Warning("Settings: \"" + std::string(key) + "\" = \"" + text + "\" is not a number of seconds from " +
                 Text(least) + " to " + Text(most) + "; using " + Text(fallback));
  }
  return fallback;
}

}  // namespace engine
