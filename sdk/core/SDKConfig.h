#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/services/AdNetworkTypes.h"

// A virtual property: the getter Name() and the setter Name(value) over the private field m_Name.
// An initializer may follow: ZENTU_CONFIG_PROPERTY(bool, IsTest) = false;
#define ZENTU_CONFIG_PROPERTY(Type, Name)                        \
 public:                                                         \
  virtual Type Name() const { return m_##Name; }                 \
  virtual void Name(Type value) { m_##Name = std::move(value); } \
                                                                 \
 private:                                                        \
  Type m_##Name

// The same property overridden in a derived record, over a field of its own.
#define ZENTU_CONFIG_OVERRIDE(Type, Name)                         \
 public:                                                          \
  Type Name() const override { return m_##Name; }                 \
  void Name(Type value) override { m_##Name = std::move(value); } \
                                                                  \
 private:                                                         \
  Type m_##Name

namespace ZentuSDK::Config {

// An ad unit id; absent where there is no unit.
using AdUnitId = std::optional<std::string>;

// The ad network's test units.
inline constexpr const char* kTestBannerUnit = engine::AdTestUnit::kBanner;
inline constexpr const char* kTestInterstitialUnit = engine::AdTestUnit::kInterstitial;
inline constexpr const char* kTestRewardedUnit = engine::AdTestUnit::kRewarded;

// The SDK's configuration: ad unit ids of a release set (r_) and a test set (t_), self-promotion
// slot ids, the app's store package, two web links, banner layout and which ad kinds load at the
// start and after each close. The app derives SDKConfigImp to give its own values; IsTest picks the
// set the combined getters (BannerID1, InterstitialAdID1, …) return. Web links and app ids come
// from settings ("sdk.privacyUrl", "sdk.termsUrl", "sdk.appId").
class SDKConfig {
 public:
  SDKConfig();
  virtual ~SDKConfig();
  SDKConfig(const SDKConfig&) = delete;
  SDKConfig& operator=(const SDKConfig&) = delete;

  // The process's record, a new SDKConfigImp on first use.
  static SDKConfig& Instance();
  // Replaces the process's record by a fresh SDKConfigImp; references to the old one die.
  static void Reset();

  ZENTU_CONFIG_PROPERTY(bool, IsTest) = false;
  ZENTU_CONFIG_PROPERTY(std::string, Url_Privacy);
  ZENTU_CONFIG_PROPERTY(std::string, ServiceLink);

  ZENTU_CONFIG_PROPERTY(std::string, r_Appid);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID1) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID2);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID3);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID2_1);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID2_2);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_BannerID2_3);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_InterstitialAdID1) = kTestInterstitialUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_InterstitialAdID2);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_InterstitialAdID3);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_RewardedAdID1) = kTestRewardedUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_RewardedAdID2);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_RewardedAdID3);
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_SelfAds_BannerID) = "SelfAd_Banner";
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_SelfAds_InterstitialAdID) = "SelfAd_Inters";
  ZENTU_CONFIG_PROPERTY(AdUnitId, r_SelfAds_RewardAdID) = "SelfAd_Reward";
  ZENTU_CONFIG_PROPERTY(std::string, r_PackageName) = "com.galdorstrike.as";

  ZENTU_CONFIG_PROPERTY(std::string, t_Appid);
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID1) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID2) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID3) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID2_1) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID2_2) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_BannerID2_3) = kTestBannerUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_InterstitialAdID1) = kTestInterstitialUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_InterstitialAdID2) = kTestInterstitialUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_InterstitialAdID3) = kTestInterstitialUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_RewardedAdID1) = kTestRewardedUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_RewardedAdID2) = kTestRewardedUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_RewardedAdID3) = kTestRewardedUnit;
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_SelfAds_BannerID) = "SelfAd_Banner";
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_SelfAds_InterstitialAdID) = "SelfAd_Inters";
  ZENTU_CONFIG_PROPERTY(AdUnitId, t_SelfAds_RewardAdID) = "SelfAd_Reward";
  ZENTU_CONFIG_PROPERTY(std::string, t_PackageName) = "com.test.sdktools.test";

  ZENTU_CONFIG_PROPERTY(bool, IsBannerLoadedShow) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsBannerLoadedShow_2) = false;
  ZENTU_CONFIG_PROPERTY(engine::AdSize, BannerSize) = engine::AdSize::Banner();
  ZENTU_CONFIG_PROPERTY(engine::AdSize, BannerSize_2) = engine::AdSize::MediumRectangle();
  ZENTU_CONFIG_PROPERTY(engine::AdPosition, BannerAdPosition) = engine::AdPosition::Bottom;
  ZENTU_CONFIG_PROPERTY(engine::AdPosition, BannerAdPosition_2) = engine::AdPosition::Top;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadReward_AtStartGame) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadReward_AtClose) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadBanner_AtStartGame) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadBanner_AtStartGame_2) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadInterstitial_AtStartGame) = true;
  ZENTU_CONFIG_PROPERTY(bool, IsLoadInterstitial_AtClose) = true;

 public:
  // The test-set property when IsTest is true, else the release-set one.
  std::string AppID() const { return IsTest() ? t_Appid() : r_Appid(); }
  AdUnitId BannerID1() const { return IsTest() ? t_BannerID1() : r_BannerID1(); }
  AdUnitId BannerID2() const { return IsTest() ? t_BannerID2() : r_BannerID2(); }
  AdUnitId BannerID3() const { return IsTest() ? t_BannerID3() : r_BannerID3(); }
  AdUnitId BannerID2_1() const { return IsTest() ? t_BannerID2_1() : r_BannerID2_1(); }
  AdUnitId BannerID2_2() const { return IsTest() ? t_BannerID2_2() : r_BannerID2_2(); }
  AdUnitId BannerID2_3() const { return IsTest() ? t_BannerID2_3() : r_BannerID2_3(); }
  AdUnitId InterstitialAdID1() const { return IsTest() ? t_InterstitialAdID1() : r_InterstitialAdID1(); }
  AdUnitId InterstitialAdID2() const { return IsTest() ? t_InterstitialAdID2() : r_InterstitialAdID2(); }
  AdUnitId InterstitialAdID3() const { return IsTest() ? t_InterstitialAdID3() : r_InterstitialAdID3(); }
  AdUnitId RewardedAdID1() const { return IsTest() ? t_RewardedAdID1() : r_RewardedAdID1(); }
  AdUnitId RewardedAdID2() const { return IsTest() ? t_RewardedAdID2() : r_RewardedAdID2(); }
  AdUnitId RewardedAdID3() const { return IsTest() ? t_RewardedAdID3() : r_RewardedAdID3(); }
  AdUnitId SelfAds_BannerID() const { return IsTest() ? t_SelfAds_BannerID() : r_SelfAds_BannerID(); }
  AdUnitId SelfAds_InterstitialAdID() const {
    return IsTest() ? t_SelfAds_InterstitialAdID() : r_SelfAds_InterstitialAdID();
  }
  AdUnitId SelfAds_RewardedAdID() const { return IsTest() ? t_SelfAds_RewardAdID() : r_SelfAds_RewardAdID(); }
  std::string PackageName() const { return IsTest() ? t_PackageName() : r_PackageName(); }
};

}  // namespace ZentuSDK::Config
