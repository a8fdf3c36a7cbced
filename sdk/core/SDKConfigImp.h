#pragma once

#include <string>

#include "sdk/core/SDKConfig.h"

// The app's own SDK configuration: its package, its privacy page (also the terms link), its app id
// and interstitial and rewarded units (settings "app.privacyUrl", "app.appId",
// "app.interstitialAdId", "app.rewardedAdId"; an unset unit keeps the network's test unit), no
// network banners, and no rewarded or first-banner loads at start or after a close.
class SDKConfigImp : public ZentuSDK::Config::SDKConfig {
 public:
  SDKConfigImp();

  ZENTU_CONFIG_OVERRIDE(std::string, Url_Privacy);
  ZENTU_CONFIG_OVERRIDE(std::string, ServiceLink);
  ZENTU_CONFIG_OVERRIDE(std::string, r_Appid);
  ZENTU_CONFIG_OVERRIDE(ZentuSDK::Config::AdUnitId, r_BannerID1);
  ZENTU_CONFIG_OVERRIDE(ZentuSDK::Config::AdUnitId, r_BannerID2_1);
  ZENTU_CONFIG_OVERRIDE(ZentuSDK::Config::AdUnitId, r_InterstitialAdID1);
  ZENTU_CONFIG_OVERRIDE(ZentuSDK::Config::AdUnitId, r_RewardedAdID1);
  ZENTU_CONFIG_OVERRIDE(std::string, r_PackageName) = "com.torvane.lu";
  ZENTU_CONFIG_OVERRIDE(bool, IsBannerLoadedShow_2) = false;
  ZENTU_CONFIG_OVERRIDE(bool, IsLoadReward_AtStartGame) = false;
  ZENTU_CONFIG_OVERRIDE(bool, IsLoadReward_AtClose) = false;
  ZENTU_CONFIG_OVERRIDE(bool, IsLoadBanner_AtStartGame) = false;
};
