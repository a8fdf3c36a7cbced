#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Where the ad network places a banner on the screen (the network client's own values).
enum class AdPosition { Custom = -1, Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };
std::string_view Name(AdPosition position);

// A banner size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;

  static constexpr AdSize Banner() { return {320, 50}; }
  static constexpr AdSize MediumRectangle() { return {300, 250}; }
  constexpr bool operator==(const AdSize&) const = default;
};

// Why a load or a show failed: the network's code and its message.
struct AdError {
  // The network's own refusals of a show.
  static constexpr int kNotReady = 1;
  static constexpr int kAnotherAdShowing = 2;

  int code = 0;
  std::string message;
  bool operator==(const AdError&) const = default;
};

// What an impression earned, as the paid event reports it.
struct AdValue {
  int64_t valueMicros = 0;
  std::string currencyCode;
  bool operator==(const AdValue&) const = default;
};

// What a rewarded ad pays once watched to the end.
struct AdReward {
  std::string type;
  double amount = 0.0;
  bool operator==(const AdReward&) const = default;
};

// How the network's initialisation ended, per mediation adapter.
struct AdInitStatus {
  struct Adapter {
    bool ready = false;
    std::string description;
    double latencySeconds = 0.0;
  };
  std::map<std::string, Adapter, std::less<>> adapters;
};

// The network's test units: they fill with test ads and are never paid for.
namespace AdTestUnit {
inline constexpr const char* kBanner = "ca-app-pub-3940256099942544/6300978111";
inline constexpr const char* kInterstitial = "ca-app-pub-3940256099942544/1033173712";
inline constexpr const char* kRewarded = "ca-app-pub-3940256099942544/5224354917";
}  // namespace AdTestUnit

}  // namespace engine
