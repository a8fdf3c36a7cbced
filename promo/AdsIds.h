#pragma once

#include <string>

// Ad-service ids the promotion list may deliver; the list overwrites each one it carries. Nothing
// of this game reads them: the ad managers take their units from the SDK configuration.
struct AdsIds {
  static inline std::string admobBannerId;
  static inline std::string admobFullId;
  static inline std::string secondNetworkId;
  static inline std::string chartboostAppId;
  static inline std::string chartboostAppSign;
};
