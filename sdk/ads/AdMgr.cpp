/*
 * Takes the ads from start-up to their first requests. Init builds the four managers, then either
 * settles consent or goes straight to the network's initialisation; its completion and a time-out
 * race to LoadMobileAds, and whichever comes first starts the staggered load, while a flag turns
 * the later one away. IsSureEU, stored once loading begins, lets later runs skip the consent step.
 * Callbacks that may outlive the component hold an engine Handle and check it before use.
 */
#include "sdk/ads/AdMgr.h"

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/StateReport.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/services/AdNetwork.h"
#include "sdk/ads/AdsReport.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/TermsOfServiceDialog.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"
#include "sdk/tools/MainThreadQueue.h"

namespace ZentuSDK::Ad {
namespace {

using Analytics::Analytics;
using engine::Log;

}  // namespace

AdMgr::AdMgr() = default;
AdMgr::~AdMgr() = default;

AdMgr* AdMgr::Existing() {
  // A component awaiting destruction can still be reached through the handle, so it is passed over
  // here and in the scan below; otherwise Instance would hand out a manager about to vanish.
  if (AdMgr* current = m_AdMgr.get(); current && !current->destroyPending()) return current;
  if (!engine::Engine::Exists()) return nullptr;
  for (engine::GameObject* object : engine::Engine::Current().Objects()) {
    AdMgr* found = object->GetComponent<AdMgr>();
    if (found && !found->destroyPending()) {
      m_AdMgr = found;
      return found;
    }
  }
  return nullptr;
}

AdMgr& AdMgr::Instance() {
  if (AdMgr* existing = Existing()) return *existing;
  engine::GameObject* node = engine::GameObject::Create("AdMgr");
  engine::Object::DontDestroyOnLoad(node);
  AdMgr* created = node->AddComponent<AdMgr>();
  // Needed besides Awake, which fills only an empty handle: one still pointing at a component
  // awaiting destruction would otherwise stay.
  m_AdMgr = created;
  return *created;
}

void AdMgr::Awake() {
  if (!m_AdMgr) m_AdMgr = this;
  m_ReportSection = engine::StateReport::Add([self = engine::Handle<AdMgr>(this)](nlohmann::json& report) {
    if (self) WriteAdsReport(*self, report);
  });
}

void AdMgr::OnDestroy() { engine::StateReport::Remove(m_ReportSection); }

// ------------------------------------------------------------------ preferences

bool AdMgr::Preference(int32_t& cache, std::string_view key, int fallback) {
  // -1 in the cache means not read yet; after the first read or write the stored value is not
  // consulted again. Any number but 1 counts as false.
  if (cache == -1) cache = engine::PlayerPrefs::GetInt(key, fallback);
  return cache == 1;
}

void AdMgr::Preference(int32_t& cache, std::string_view key, bool value) {
  cache = value ? 1 : 0;
  engine::PlayerPrefs::SetInt(key, cache);
  engine::PlayerPrefs::Save();
}

bool AdMgr::IsEU() { return Preference(m_EU, EU, 0); }
void AdMgr::IsEU(bool value) { Preference(m_EU, EU, value); }
bool AdMgr::IsSureEU() { return Preference(m_SureEU, SureEU, 0); }
void AdMgr::IsSureEU(bool value) { Preference(m_SureEU, SureEU, value); }
// With nothing stored, the fallback 1 counts as acceptance, so a first Init builds the managers
// with isNpa false; GDRPAccpet corrects them once the user has answered.
bool AdMgr::IsEUAccpetPersonalizedAds() { return Preference(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, 1); }
void AdMgr::IsEUAccpetPersonalizedAds(bool value) { Preference(m_EU_AccpetPersonalizedAds, EU_AcceptPersonalizedAds, value); }

// ------------------------------------------------------------------ start-up

void AdMgr::Init(std::shared_ptr<Config::SDKConfig> sdkConfig) {
  Log::Info("AD: Init");
  Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr});
  // Must come before CreateAdManager, which dereferences it. The managers in turn must exist
  // before the last call, whose path ends in LoadSequence.
  m_SdkConfig = std::move(sdkConfig);
  CreateAdManager(!IsEUAccpetPersonalizedAds());
  m_IsExecuteLoadMobileAds = false;
  RequestGDRPOrCreateAndLoads();
}

void AdMgr::CreateAdManager(bool isNpa) {
  Log::Info(std::string("AD: Create Ad Manager, isNpa: ") + Log::Bool(isNpa));
  const Config::SDKConfig& c = *m_SdkConfig;
  m_BannerManager = std::make_unique<Ad::BannerManager>(c.IsBannerLoadedShow(), c.BannerSize(), c.BannerAdPosition(), true, isNpa);
  m_BannerManager_2 =
      std::make_unique<Ad::BannerManager2>(c.IsBannerLoadedShow_2(), c.BannerSize_2(), c.BannerAdPosition_2(), true, isNpa);
  m_InterstitialManager = std::make_unique<Ad::InterstitialManager>(false, c.IsLoadInterstitial_AtClose(), isNpa);
  m_RewardManager = std::make_unique<Ad::RewardManager>(false, c.IsLoadReward_AtClose(), isNpa);
}

void AdMgr::RequestGDRPOrCreateAndLoads() {
  if (IsSureEU()) {
    InitMobileAds();
  } else {
    RequestGDRP();
  }
}

void AdMgr::RequestGDRP() {
  Log::Info("AD: Request GDRP");
  const bool eu = SdkGDPRConsentDialog::IsGDPRApplicable();
  Log::Info(std::string("AD: Is user possibly located in the EEA: ") + Log::Bool(eu));
  if (eu) {
    IsEU(true);
    ShowGDPRConsentDialogAndWait([self = engine::Handle<AdMgr>(this)](bool accepted) {
      if (self) self->GDRPAccpet(accepted);
    });
  } else {
    InitMobileAds();
  }
  Analytics::Event({EventType::AD, std::string(Name(ZentuSDK::AdState::Locate)) + "GDPR", Log::Bool(eu)});
}

void AdMgr::GDRPAccpet(bool isAccpetPersonalizedAds) {
  Log::Info(std::string("AD: GDRP Accpet Personalized Ads :") + Log::Bool(isAccpetPersonalizedAds));
  Analytics::Event({EventType::AD, ZentuSDK::AdState::IsEUAccpetPAds, Log::Bool(isAccpetPersonalizedAds)});
  IsEUAccpetPersonalizedAds(isAccpetPersonalizedAds);
  // The managers were built with the earlier answer.
  SetNpa(!isAccpetPersonalizedAds);
  // Comes last, so that the units hold the answer before the start-up requests go out: a refusal
  // sets isNpa to true, and their network requests then carry "npa" = "1".
  InitMobileAds();
}

void AdMgr::InitMobileAds() {
  if (engine::AdNetwork* network = engine::AdNetwork::Current()) {
    network->Initialize([network, self = engine::Handle<AdMgr>(this)](const engine::AdInitStatus&) {
      // On the network's thread: the rest waits for the main thread.
      Log::Info("AD: Initialize Complete");
      network->RunOnMainThread([self] {
        if (self) self->HandleInitCompleteAction();
      });
    });
  } else {
    Log::Warning("AD: no ad network client runs; the ads load at the initialisation's time-out");
  }
  ie_InitializeTimeOut = StartRoutine(InitializeTimeOut());
}

void AdMgr::HandleInitCompleteAction() {
  Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::Success});
  LoadMobileAds();
}

engine::Routine AdMgr::InitializeTimeOut() {
  co_await engine::WaitForSecondsRealtime{kInitializeTimeOutSeconds};
  // Cleared first, because LoadMobileAds stops the routine this id names, which would be the very
  // one running here.
  ie_InitializeTimeOut = 0;
  Log::Info("AD: Initialize Time Out");
  Analytics::Event({EventType::InitSDK, InitSDKEnum::InitADMgr, Result::TimeOut});
  LoadMobileAds();
}

void AdMgr::LoadMobileAds() {
  if (ie_InitializeTimeOut) StopRoutine(std::exchange(ie_InitializeTimeOut, 0));
  // A completion that arrives after the time-out gets this far too: its Success event is still
  // sent, but nothing is loaded twice.
  if (m_IsExecuteLoadMobileAds) return;
  m_IsExecuteLoadMobileAds = true;
  LoadAdsEx();
}

void AdMgr::LoadAdsEx() {
  if (m_IsLoadAds) return;
  m_IsLoadAds = true;
  // Written only now, not when the dialog opens: if the app quits before the answer, the next
  // start asks again.
  if (!IsSureEU()) IsSureEU(true);
  LoadAds();
}

void AdMgr::LoadAds() {
  Log::Info("AD: Load Ads");
  Analytics::Event({EventType::AD, ZentuSDK::AdState::LoadAds});
  StartRoutine(LoadSequence());
}

engine::Routine AdMgr::LoadSequence() {
  // The waits add up, and run even for kinds that are switched off: the first banner is due at 1.0
  // s, the second at 1.5 s, the interstitial at 2.0 s and the rewarded ad at 4.0 s, in real time.
  co_await engine::WaitForSecondsRealtime{1.0f};
  if (m_SdkConfig->IsLoadBanner_AtStartGame()) m_BannerManager->RequestAd();
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (m_SdkConfig->IsLoadBanner_AtStartGame_2()) m_BannerManager_2->RequestAd();
  co_await engine::WaitForSecondsRealtime{0.5f};
  if (m_SdkConfig->IsLoadInterstitial_AtStartGame()) m_InterstitialManager->RequestAd();
  co_await engine::WaitForSecondsRealtime{2.0f};
  if (m_SdkConfig->IsLoadReward_AtStartGame()) m_RewardManager->RequestAd();
}

// ------------------------------------------------------------------ consent

void AdMgr::SetNpa(bool isNpa) {
  // A manager is still null when this comes before Init. The units merely store the flag, so it
  // takes effect with their next request, not one already sent.
  Log::Info(std::string("AD: Set Npa: ") + Log::Bool(isNpa));
  if (m_BannerManager) m_BannerManager->SetNpa(isNpa);
  if (m_BannerManager_2) m_BannerManager_2->SetNpa(isNpa);
  if (m_InterstitialManager) m_InterstitialManager->SetNpa(isNpa);
  if (m_RewardManager) m_RewardManager->SetNpa(isNpa);
}

void AdMgr::ShowGDPRConsentDialogAndWait(std::function<void(bool)> gdprAction) {
  std::vector<std::string> urls;
  // The dialog gets the links in this order. Elements of a braced list are const, so the loop
  // copies each one to be able to move it on.
  for (std::string url : {engine::Settings::GetString("consent.adNetworkPrivacyUrl"),
                          engine::Settings::GetString("consent.platformPrivacyUrl"),
                          Config::SDKConfig::Instance().Url_Privacy()}) {
    // A link that goes nowhere is worse than none.
    if (!url.empty()) urls.push_back(std::move(url));
  }
  SdkGDPRConsentDialog::Show(urls, [gdprAction = std::move(gdprAction)](bool accepted) {
    if (gdprAction) gdprAction(accepted);
    Log::Info(Log::Bool(accepted));
  });
}

void AdMgr::ShowTermsService() {
  const Config::SDKConfig& config = Config::SDKConfig::Instance();
  TermsOfServiceDialog::Show(config.ServiceLink(), config.Url_Privacy(), [self = engine::Handle<AdMgr>(this)] {
    // Goes on in a main-thread update instead of inside the dialog's callback. Init must have run
    // by then, since LoadSequence uses the config and managers it set.
    Tools::MainThreadQueue::executeInUpdate([self] {
      if (self) self->RequestGDRPOrCreateAndLoads();
    });
  });
}

}  // namespace ZentuSDK::Ad
