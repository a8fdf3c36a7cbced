#pragma once

#include <string>

// The sibling apps the screens' cross-promotion buttons open, and the ad-service ids the older
// promotion list may deliver (it overwrites each one it carries). The ids start from the settings
// "adsIds.<field>"; nothing of this game reads them: the ad managers take their units from the SDK
// configuration.
struct AdsIds {
  static constexpr const char* game1 = "com.torvane.car.lu";
  static constexpr const char* game2 = "com.brenmoorshot.ray";

  static inline std::string admobBannerId;
  static inline std::string admobFullId;
  static inline std::string secondNetworkId;
  static inline std::string googleAnalysisId;
  static inline std::string chartboostAppId;
  static inline std::string chartboostAppSign;

  // Reads the ids from the settings, once a run.
  static void Init();

 private:
  static inline bool initialised = false;
};
