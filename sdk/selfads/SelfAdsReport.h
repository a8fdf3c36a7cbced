#pragma once

namespace ZentuSDK::SelfAds {

// The state report's "selfAds" section: the line the catalogues tile (TotalWeight, each list's
// games with their ranges), and the panels and widgets shown now with the game each shows.
class SelfAdsReport {
 public:
  // Adds the section once per process; it reads the manager there is when the report is built.
  static void Install();
};

}  // namespace ZentuSDK::SelfAds
