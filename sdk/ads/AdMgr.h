#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/AdNetworkTypes.h"
#include "sdk/core/SDKConfig.h"

namespace ZentuSDK::Ad {

class BannerManager;
class BannerManager2;
class InterstitialManager;
class RewardManager;

// Brings the ad network up and owns the four managers (two banner chains, interstitials, rewarded
// videos). Init builds the managers, settles whether the user may be in the EEA (the
// consent-region service, and on the first run there the consent dialog), initialises the network
// with a 30-second time-out and then requests the first ads on a short timed sequence. The EEA and
// consent answers persist, so later runs skip the question. A component on a scene-independent
// object "AdMgr"; its waits are routines on real time. Main thread only, but for the network's
// completion, which only hands over to it.
class AdMgr final : public engine::Component {
 public:
  static constexpr std::string_view EU = "EU";
  static constexpr std::string_view SureEU = "SureEU";
  static constexpr std::string_view EU_AcceptPersonalizedAds = "EU_AcceptPersonalizedAds";
  static constexpr float kInitializeTimeOutSeconds = 30.0f;

  AdMgr();
  ~AdMgr() override;

  // The manager: the current one, else one among the live objects, else a new object "AdMgr" kept
  // across scene loads.
  static AdMgr& Instance();
  // The manager if there is one, without making it.
  static AdMgr* Existing();

  void Init(std::shared_ptr<Config::SDKConfig> sdkConfig);

  // Null until Init built them.
  Ad::BannerManager* BannerManager() const { return m_BannerManager.get(); }
  Ad::BannerManager2* BannerManager_2() const { return m_BannerManager_2.get(); }
  Ad::InterstitialManager* InterstitialManager() const { return m_InterstitialManager.get(); }
  Ad::RewardManager* RewardManager() const { return m_RewardManager.get(); }

  // Read once a run from the preferences; written through at once.
  bool IsEU();
  void IsEU(bool value);
  bool IsSureEU();
  void IsSureEU(bool value);
  bool IsEUAccpetPersonalizedAds();
  void IsEUAccpetPersonalizedAds(bool value);

  // Every unit's next request asks for non-personalised ads, or not.
  void SetNpa(bool isNpa);
  // The consent dialog with the three privacy pages; `gdprAction` gets the answer.
  void ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction);
  // The terms notice; its close goes on with the region question and the network.
  void ShowTermsService();

  // The start-up load sequence has begun.
  bool isLoadAds() const { return m_IsLoadAds; }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void CreateAdManager(bool isNpa);
  void RequestGDRPOrCreateAndLoads();
  void RequestGDRP();
  void GDRPAccpet(bool isAccpetPersonalizedAds);
  void InitMobileAds();
  // The network's completion, once it has reached the main thread.
  void HandleInitCompleteAction();
  void LoadMobileAds();
  void LoadAdsEx();
  void LoadAds();
  engine::Routine InitializeTimeOut();
  engine::Routine LoadSequence();
  // A preference read once a run into `cache`.
  static bool Preference(int32_t& cache, std::string_view key, int fallback);
  static void Preference(int32_t& cache, std::string_view key, bool value);

  std::shared_ptr<Config::SDKConfig> m_SdkConfig;
  bool m_IsExecuteLoadMobileAds = false;
  engine::RoutineId ie_InitializeTimeOut = 0;
  std::unique_ptr<Ad::BannerManager> m_BannerManager;
  std::unique_ptr<Ad::BannerManager2> m_BannerManager_2;
  std::unique_ptr<Ad::InterstitialManager> m_InterstitialManager;
  std::unique_ptr<Ad::RewardManager> m_RewardManager;
  bool m_IsLoadAds = false;
  int32_t m_EU = -1;
  int32_t m_SureEU = -1;
  int32_t m_EU_AccpetPersonalizedAds = -1;
  int m_ReportSection = 0;

  static inline engine::Handle<AdMgr> m_AdMgr;
};

}  // namespace ZentuSDK::Ad
