#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AdNetworkTypes.h"

namespace engine {

// How the simulated ad network answers one unit id. Every delay is in seconds of real time, from
// the call (a load) or from the moment the ad opened (the rest).
struct AdUnitBehaviour {
  enum class Answer { Fill, Fail, Never };

  Answer load = Answer::Fill;
  AdError loadError;  // with Fail
  double latencySeconds = 1.0;
  // A show that fails with this error instead of opening.
  std::optional<AdError> showError;
  double impressionSeconds = 1.0;
  // A rewarded ad's countdown; it pays only once this has run out.
  double rewardSeconds = 5.0;
  // The ad closes by itself; none: it waits for the user.
  std::optional<double> closeSeconds;
  AdValue paid{1000, "USD"};
  AdReward reward{"coins", 10.0};

  // "fill", "never", or "fail:<code>" with an optional ":<message>" (which may hold colons).
  static bool ParseLoad(std::string_view text, AdUnitBehaviour& into, std::string& error);
  // "open", or "fail:<code>" with an optional ":<message>".
  static bool ParseShow(std::string_view text, AdUnitBehaviour& into, std::string& error);
};

// The behaviour of unit ids read from the settings: "adnet.unit.<unitId>.<field>", else
// "adnet.default.<field>", else the built-in value. Headless runs close full-screen ads by
// themselves after a few seconds; in a window they wait for the player. A value that does not
// parse is logged once and its built-in value used.
class AdBehaviourSettings {
 public:
  static constexpr double kDefaultInitSeconds = 0.5;
  static constexpr double kHeadlessCloseSeconds = 6.0;

  explicit AdBehaviourSettings(bool headless) : headless_(headless) {}

  // "adnet.initSeconds": seconds until the network is ready; none: never.
  std::optional<double> InitSeconds();
  AdUnitBehaviour ForUnit(std::string_view unitId);

 private:
  // The setting of the unit's key, else of the default key; none when neither is set. `key`
  // names the one found.
  std::optional<std::string> Find(std::string_view unitId, std::string_view field, std::string& key) const;
  // Seconds, or none for "never" where that is allowed; the fallback for a value that does not parse.
  std::optional<double> ParseSeconds(const std::string& key, const std::string& value, bool mayBeNever,
                                     std::optional<double> fallback);
  static void Warn(const std::string& key, const std::string& value, const std::string& why);

  bool headless_;
};

}  // namespace engine
