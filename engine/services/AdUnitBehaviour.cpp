/*
 * Turns text settings into the simulated network's answers for a unit id. ForUnit starts from the
 * built-in values and overlays one field at a time: Find picks the key, a parser checks its text,
 * and Warn reports a value that does not parse, leaving the field as it was. The load and show
 * parsers share ParseFailure and write to their target only on success.
 */
#include "engine/services/AdUnitBehaviour.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

// "fail:<code>[:<message>]" into an error.
bool ParseFailure(std::string_view text, AdError& error, std::string& why) {
  // The caller has already checked the "fail:" prefix; without it this would cut five arbitrary
  // characters.
  text.remove_prefix(std::string_view("fail:").size());
  const size_t colon = text.find(':');
  // With no second colon, find gives npos and substr takes the whole rest, so "fail:3" yields code
  // 3 and an empty message. "fail:3:No fill: retry" splits at the first colon after the code and
  // keeps "No fill: retry".
  const std::optional<int> code = ParseNumber<int>(text.substr(0, colon));
  if (!code) {
    why = "a failure needs a whole-number code, as in fail:3:No fill";
    return false;
  }
  error.code = *code;
  error.message = colon == std::string_view::npos ? std::string() : std::string(text.substr(colon + 1));
  return true;
}

}  // namespace

bool AdUnitBehaviour::ParseLoad(std::string_view text, AdUnitBehaviour& into, std::string& error) {
  if (text == "fill") {
    into.load = Answer::Fill;
    return true;
  }
  if (text == "never") {
    into.load = Answer::Never;
    return true;
  }
  if (text.starts_with("fail:") && ParseFailure(text, into.loadError, error)) {
    into.load = Answer::Fail;
    return true;
  }
  // A reason from ParseFailure is more precise and is kept. This relies on the caller passing an
  // empty error, since older text in it would hide the general hint.
  if (error.empty()) error = "expected fill, never or fail:<code>:<message>";
  return false;
}

bool AdUnitBehaviour::ParseShow(std::string_view text, AdUnitBehaviour& into, std::string& error) {
  if (text == "open") {
    into.showError.reset();
    return true;
  }
  // Parsed into a local, because showError being set at all is what makes a show fail.
  AdError failure;
  if (text.starts_with("fail:") && ParseFailure(text, failure, error)) {
    into.showError = failure;
    return true;
  }
  if (error.empty()) error = "expected open or fail:<code>:<message>";
  return false;
}

std::optional<std::string> AdBehaviourSettings::Find(std::string_view unitId, std::string_view field,
                                                     std::string& key) const {
  // The unit's own key comes first and the first one present wins, even if its value later fails
  // to parse: a malformed "adnet.unit.X.load" gives the built-in answer, not that of
  // "adnet.default.load".
  for (std::string candidate : {"adnet.unit." + std::string(unitId) + "." + std::string(field),
                                "adnet.default." + std::string(field)}) {
    if (Settings::Has(candidate)) {
      key = std::move(candidate);
      return Settings::GetString(key);
    }
  }
  return std::nullopt;
}

void AdBehaviourSettings::Warn(const std::string& key, const std::string& value, const std::string& why) {
  Settings::WarnOnce(key, value, "Ad network: setting \"" + key + "\" = \"" + value + "\" is ignored: " + why);
}

std::optional<double> AdBehaviourSettings::ParseSeconds(const std::string& key, const std::string& value,
                                                        bool mayBeNever, std::optional<double> fallback) {
  // An empty result means never, so a caller that passes false for mayBeNever gets "never" treated
  // as a malformed number.
  if (mayBeNever && value == "never") return std::nullopt;
  if (const std::optional<double> seconds = Settings::ParseSeconds(value, 0.0, std::numeric_limits<double>::max())) {
    return seconds;
  }
  Warn(key, value, mayBeNever ? "expected seconds (0 or more) or never" : "expected seconds (0 or more)");
  return fallback;
}

std::optional<double> AdBehaviourSettings::InitSeconds() {
  const std::string key = "adnet.initSeconds";
  if (!Settings::Has(key)) return kDefaultInitSeconds;
  return ParseSeconds(key, Settings::GetString(key), true, kDefaultInitSeconds);
}

AdUnitBehaviour AdBehaviourSettings::ForUnit(std::string_view unitId) {
  AdUnitBehaviour b;
  // Set before the settings are read, so that closeSeconds can still override it; "never" empties
  // it again, even in a headless run.
  if (headless_) b.closeSeconds = kHeadlessCloseSeconds;
  std::string key;
  const auto seconds = [&](std::string_view field, std::optional<double>& into, bool mayBeNever) {
    // The present value of into is the fallback, so a bad setting changes nothing. Find fills the
    // shared key, which the warning then names.
    if (const std::optional<std::string> value = Find(unitId, field, key)) into = ParseSeconds(key, *value, mayBeNever, into);
  };
  // Adapts a plain double to the optional that seconds works on. As "never" is refused here and
  // the fallback holds a value, the result is never empty.
  const auto required = [&](std::string_view field, double& into) {
    std::optional<double> value = into;
    seconds(field, value, false);
    into = value.value_or(into);
  };

  if (const std::optional<std::string> value = Find(unitId, "load", key)) {
    std::string why;
    if (!AdUnitBehaviour::ParseLoad(*value, b, why)) Warn(key, *value, why);
  }
  if (const std::optional<std::string> value = Find(unitId, "show", key)) {
    std::string why;
    if (!AdUnitBehaviour::ParseShow(*value, b, why)) Warn(key, *value, why);
  }
  required("latencySeconds", b.latencySeconds);
  required("impressionSeconds", b.impressionSeconds);
  required("rewardSeconds", b.rewardSeconds);
  seconds("closeSeconds", b.closeSeconds, true);
  if (const std::optional<std::string> value = Find(unitId, "paidMicros", key)) {
    const std::optional<int64_t> micros = ParseNumber<int64_t>(*value);
    if (micros && *micros >= 0) {
      b.paid.valueMicros = *micros;
    } else {
      Warn(key, *value, "expected a whole number of micros (0 or more)");
    }
  }
  if (const std::optional<std::string> value = Find(unitId, "rewardType", key)) b.reward.type = *value;
  if (const std::optional<std::string> value = Find(unitId, "rewardAmount", key)) {
    const std::optional<double> amount = ParseNumber<double>(*value);
    // Infinity and NaN are refused even if they parse as numbers.
    if (amount && std::isfinite(*amount)) {
      b.reward.amount = *amount;
    } else {
      Warn(key, *value, "expected a number");
    }
  }
  return b;
}

}  // namespace engine
