/*
 * Holds settings as text in two layers, one read from a JSON file and one of overrides, and
 * converts a value each time a getter asks for it. Each lookup goes through Find, which tries the
 * overrides first. Text that does not convert gives the caller's fallback and one warning per key
 * and value. Only the record of warnings has a lock, so Load, Set and Clear must not run while
 * another thread reads.
 */
#include "engine/platform/Settings.h"

#include <cerrno>
#include <mutex>
#include <optional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

using Layer = std::map<std::string, std::string, std::less<>>;

// Far more than any list of settings.
constexpr size_t kMaxFileBytes = size_t{1} << 20;

// Kept apart so that Load can replace the file's values without losing overrides, whichever of
// Load and Set runs first.
struct Layers {
  Layer file;
  Layer overrides;  // --set wins over the file
};

// "key=value" of every refusal logged; readers on other threads (time-outs) warn too.
struct Refusals {
  std::mutex mutex;
  std::set<std::string, std::less<>> logged;
};

Refusals& TheRefusals() {
  static Refusals refusals;
  return refusals;
}

Layers& TheLayers() {
  static Layers layers;
  return layers;
}

// The pointer leads into a layer and holds only until that entry is replaced or cleared. An
// override hides the file's value even when it does not parse: "abc" over "5" gives GetInt its
// fallback, not 5.
const std::string* Find(std::string_view key) {
  const Layers& layers = TheLayers();
  for (const Layer* layer : {&layers.overrides, &layers.file}) {
    if (const auto entry = layer->find(key); entry != layer->end()) return &entry->second;
  }
  return nullptr;
}

// Numbers and booleans become their JSON text, so 0.50 is kept as "0.5" and true as "true". Null,
// arrays and objects give none.
std::optional<std::string> ValueText(const nlohmann::json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (value.is_boolean() || value.is_number()) return value.dump();
  return std::nullopt;
}

// The match is exact: "True", "yes" and " 1" are refused.
std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "1") return true;
  if (text == "false" || text == "0") return false;
  return std::nullopt;
}

template <class T, class Parse>
T Get(std::string_view key, T fallback, const char* typeName, Parse parse) {
  const std::string* text = Find(key);
  if (!text) return fallback;
  if (const std::optional<T> value = parse(*text)) return *value;
  Settings::WarnOnce(key, *text,
                     "Settings: \"" + std::string(key) + "\" = \"" + *text + "\" is not " + typeName + "; using the default");
  return fallback;
}

}  // namespace

void Settings::Load(const std::string& file) {
  // Emptied before reading, so a load that fails leaves no values from an earlier file.
  Layer& layer = TheLayers().file;
  layer.clear();

  std::string why;
  const std::optional<std::string> text = ReadFile(file, kMaxFileBytes, why);
  if (!text) {
    // Relies on errno as ReadFile left it, so no call that could change it may come in between. A
    // missing file is normal and stays silent.
    if (errno != ENOENT) Log::Error("Settings: " + why + "; ignored");
    return;
  }
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    Log::Error("Settings: " + file + " is not valid JSON (" + e.what() + "); ignored");
    return;
  }
  if (!document.is_object()) {
    Log::Error("Settings: " + file + " is not a JSON object; ignored");
    return;
  }
  for (const auto& [key, value] : document.items()) {
    if (std::optional<std::string> text = ValueText(value)) {
      layer.emplace(key, std::move(*text));
    } else {
      // One unusable entry is skipped and the rest are still taken.
      Log::Error("Settings: " + file + ": \"" + key + "\" is not a string, number or boolean; ignored");
    }
  }
}

void Settings::Set(const std::string& key, const std::string& value) {
  TheLayers().overrides.insert_or_assign(key, value);
}

void Settings::Clear() {
  Layers& layers = TheLayers();
  layers.file.clear();
  layers.overrides.clear();
  // Forgotten too, so that a bad value set again after Clear is reported again.
  Refusals& refusals = TheRefusals();
  std::lock_guard lock(refusals.mutex);
  refusals.logged.clear();
}

bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view fallback) {
  const std::string* text = Find(key);
  // A key set to empty text counts as present and returns that text, not the fallback.
  return text ? *text : std::string(fallback);
}

int Settings::GetInt(std::string_view key, int fallback) {
  return Get(key, fallback, "an integer", [](std::string_view text) { return ParseNumber<int>(text); });
}

float Settings::GetFloat(std::string_view key, float fallback) {
  return Get(key, fallback, "a number", [](std::string_view text) { return ParseNumber<float>(text); });
}

bool Settings::GetBool(std::string_view key, bool fallback) {
  return Get(key, fallback, "a boolean", ParseBool);
}

// Out-of-range values are not clamped: with 1 to 60, "90" gives the fallback. The fallback itself
// is not checked against the range.
double Settings::GetSeconds(std::string_view key, double fallback, double least, double most) {
  const std::string* text = Find(key);
  if (!text) return fallback;
  if (const std::optional<double> seconds = ParseSeconds(*text, least, most)) return *seconds;
  WarnOnce(key, *text,
           "Settings: \"" + std::string(key) + "\" = \"" + *text + "\" is not a number of seconds from " +
               ShortestText(least) + " to " + ShortestText(most) + "; using " + ShortestText(fallback));
  return fallback;
}

std::optional<double> Settings::ParseSeconds(std::string_view text, double least, double most) {
  // Both bounds are included: for 0 to 10, "10" is accepted and "10.5" refused.
  const std::optional<double> seconds = ParseNumber<double>(text);
  // NaN fails both comparisons.
  if (seconds && *seconds >= least && *seconds <= most) return seconds;
  return std::nullopt;
}

void Settings::WarnOnce(std::string_view key, std::string_view value, const std::string& line) {
  Refusals& refusals = TheRefusals();
  {
    // Held just for the set; the block ends before logging, so a slow log does not hold up other
    // threads.
    std::lock_guard lock(refusals.mutex);
    if (!refusals.logged.insert(std::string(key) + '=' + std::string(value)).second) return;
  }
  Log::Warning(line);
}

std::map<std::string, std::string, std::less<>> Settings::All() {
  const Layers& layers = TheLayers();
  Layer all = layers.file;
  // Assigning, where emplace would keep the file's value, gives the same precedence as Find.
  for (const auto& [key, value] : layers.overrides) all.insert_or_assign(key, value);
  return all;
}

}  // namespace engine
