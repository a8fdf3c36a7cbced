#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/services/RemoteConfigClient.h"
#include "sdk/core/ISDK.h"
#include "sdk/core/SDKConfig.h"

namespace ZentuSDK {

class FireBaseMgr;
namespace Ad {
class AdMgr;
}
namespace SelfAds {
class SelfAdsMgr;
}

// The SDK's one entry. InitSDK, once a run, starts the SDK's parts in a fixed order (the packaged
// app configuration, self-promotion, the analytics and remote-configuration services, the ad
// manager); a successful remote fetch hands the remote self-promotion catalogue over. Afterwards it
// is the app's door to banners, interstitials, rewarded videos, the consent dialog and the store
// and share tools: a request that finds the SDK not started, or no manager of its kind, runs the
// caller's continuation at once, so the game never waits on a missing ad manager. A component on a
// scene-independent object "SDKMgr". Main thread only.
class SDKMgr final : public engine::Component {
 public:
  static constexpr std::string_view SelfGamesConfigKey = "SelfGamesConfig";
  static constexpr std::string_view InitSDKFirst = "InitSDKFirst";
  static constexpr std::string_view AppConfigFile = "appConfig.json";

  // The current one, else one among the live objects, else a new object "SDKMgr" kept across scene
  // loads.
  static SDKMgr& Instance();
  // The one there is, without making it.
  static SDKMgr* Existing();

  // Only the first call of a run does anything.
  void InitSDK(std::unique_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig);
  // The SDK has never started on this device: the marker "InitSDKFirst" is absent.
  bool IsInitSDKFirst() const;
  void IsInitSDKFirst(bool value);

  static void ShowBanner(const std::string& adPos);
  static void HideBanner();
  static void ShowBanner_2(const std::string& adPos);
  static void HideBanner_2();
  // `showNextAction` (may be none) runs when the episode is over, or at once when none can be shown.
  static void ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, bool isNoFillShowSelfAd);
  // `rewardAction` runs when the reward is earned, `cancelAction` (may be none) on a close without
  // it; `timeOutTips` is the loading overlay's tip.
  static void ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                         std::function<void()> cancelAction, std::optional<std::string> timeOutTips);
  static void Event(std::string_view name);

  void ShowGDPRConsentDialogAndWait();
  static void ShowGDPRConsentDialogAndWait1();
  // The settings screen's privacy button: the consent dialog for a user found in the EEA, else the
  // privacy page.
  static void ShowPrivacy();
  // The consent dialog's answer: stored, and every unit's next request follows it.
  static void GDPRAccpet(bool result);

  static void Rate(const std::string& package);
  static void Download(const std::string& package);
  static void ShareOther(const std::string& package);

  ZentuSDK::FireBaseMgr* FireBaseMgr = nullptr;
  engine::Handle<ZentuSDK::SelfAds::SelfAdsMgr> SelfAdsMgr;
  engine::Handle<Ad::AdMgr> m_AdMGr;
  std::unique_ptr<ISDK> m_SDK;

 private:
  void InitAppConfig();
  // The remote fetch's outcome; the hand-over runs in the next frame.
  void RemoteConfigFetchCallBack(engine::LastFetchStatus status);
  // The ad manager of a started SDK; null before.
  static Ad::AdMgr* StartedAdMgr();

  bool m_IsInitedSDK = false;
  bool m_IsInitSDKFirst = false;
  std::function<void(bool)> m_GDPRAccpet;

  static inline engine::Handle<SDKMgr> m_SDKMgr;
};

}  // namespace ZentuSDK
