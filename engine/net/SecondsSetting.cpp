/*
 * Reads a setting as text, parses it and range-checks it, falling back whenever one of these steps
 * fails. Refused values are remembered for the life of the process, which keeps a setting read
 * again and again from flooding the log.
 */
#include "engine/net/SecondsSetting.h"

#include <mutex>
#include <optional>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// Whether "key=value" is refused for the first time.
bool FirstRefusal(std::string_view key, const std::string& value) {
  static std::mutex mutex;
  static std::set<std::string, std::less<>> refused;
  std::lock_guard lock(mutex);
  // insert reports true just for a new entry; since the value is part of it, changing "abc" to
  // "-1" warns once more.
  return refused.insert(std::string(key) + '=' + value).second;
}

}  // namespace

double SecondsSetting(std::string_view key, double fallback, double least, double most) {
  if (!Settings::Has(key)) return fallback;
  const std::string text = Settings::GetString(key);
  const std::optional<double> seconds = ParseNumber<double>(text);
  // NaN fails both comparisons.
  if (seconds && *seconds >= least && *seconds <= most) return *seconds;
  if (FirstRefusal(key, text)) {
    Log::Warning("Settings: \"" + std::string(key) + "\" = \"" + text + "\" is not a number of seconds from " +
                 ShortestText(least) + " to " + ShortestText(most) + "; using " + ShortestText(fallback));
  }
  return fallback;
}

}  // namespace engine
