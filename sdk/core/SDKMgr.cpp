/*
 * Starts the SDK once and passes the game's later requests on to the ad managers. InitSDK goes
 * through the local flags, the app's hooks, the frame queue, self-promotion, the service clients
 * and last the ads. The outcome of the remote fetch returns through RemoteConfigFetchCallBack,
 * which defers the work to the queue and there serves the app's hook first and SelfAdsMgr second.
 * Until InitSDK has set up the ad manager, banner requests do nothing, while interstitial and
 * reward requests go straight to their action.
 */
#include "sdk/core/SDKMgr.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/AppConfig.h"
#include "sdk/core/EventType.h"
#include "sdk/core/FireBaseMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/MainThreadQueue.h"
#include "sdk/tools/SdkTools.h"

namespace ZentuSDK {
namespace {

using Events = Analytics::Analytics;
using engine::Log;

}  // namespace

// Looks up without creating: the cached handle first, then the engine's objects, and a hit there
// refreshes the handle. A component that is waiting to be destroyed counts as absent, so Instance
// can make a new one before the old one is gone.
SDKMgr* SDKMgr::Existing() {
  if (SDKMgr* current = m_SDKMgr.get(); current && !current->destroyPending()) return current;
  if (!engine::Engine::Exists()) return nullptr;
  for (engine::GameObject* object : engine::Engine::Current().Objects()) {
    SDKMgr* found = object->GetComponent<SDKMgr>();
    if (found && !found->destroyPending()) {
      m_SDKMgr = found;
      return found;
    }
  }
  return nullptr;
}

SDKMgr& SDKMgr::Instance() {
  if (SDKMgr* existing = Existing()) return *existing;
  engine::GameObject* node = engine::GameObject::Create("SDKMgr");
  // The component holds the started flag and the manager handles, so its node has to survive a
  // scene change.
  engine::Object::DontDestroyOnLoad(node);
  SDKMgr* created = node->AddComponent<SDKMgr>();
  m_SDKMgr = created;
  return *created;
}

// The key's presence is the answer, not its value: after the setter has stored either true or
// false, this returns false.
bool SDKMgr::IsInitSDKFirst() const { return !engine::PlayerPrefs::HasKey(InitSDKFirst); }

void SDKMgr::IsInitSDKFirst(bool value) {
  m_IsInitSDKFirst = value;
  engine::PlayerPrefs::SetInt(InitSDKFirst, value ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void SDKMgr::InitSDK(std::unique_ptr<ISDK> sDK, std::shared_ptr<Config::SDKConfig> sdkConfig) {
  // A repeated call has no effect, and the hooks object passed to it is destroyed on return.
  if (m_IsInitedSDK) return;
  Log::Info("InitSDK");
  // Set ahead of the steps below, so a call to InitSDK made from within one of them returns at
  // once.
  m_IsInitedSDK = true;
  Events::Event({EventType::InitSDK});
  if (IsInitSDKFirst()) {
    IsInitSDKFirst(false);
    Events::Event({EventType::InitSDK, InitSDKEnum::InitSDKFirst});
  }
  // Comes before the ads start, so that the shared record already has its test flag when
  // AdMgr::Init runs.
  InitAppConfig();
  m_SDK = std::move(sDK);
  // The outcome of the remote fetch is handed over through the queue.
  Tools::MainThreadQueue::Instance();
  SelfAdsMgr = &SelfAds::SelfAdsMgr::Instance();
  FireBaseMgr = &ZentuSDK::FireBaseMgr::Instance();
  // The check and the fetch may end after this component is gone; the handle then tests false and
  // the outcome is dropped.
  FireBaseMgr->Init([self = engine::Handle<SDKMgr>(this)](engine::LastFetchStatus status) {
    if (self) self->RemoteConfigFetchCallBack(status);
  });
  m_AdMGr = &Ad::AdMgr::Instance();
  m_AdMGr->Init(std::move(sdkConfig));
}

void SDKMgr::InitAppConfig() {
  Events::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig});
  // The file is local and holds two flags: the main thread waits for it.
  const std::optional<std::vector<uint8_t>> bytes = Tools::FileMgr().ReadFile(Tools::SdkTools::GetDataFilePath(AppConfigFile));
  // The view borrows from bytes, which outlives the parse. An unreadable file and an unusable text
  // both end as nullopt and share the failure path below.
  const std::optional<Config::AppConfig> config =
      bytes ? Config::AppConfig::FromJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()))
            : std::nullopt;
  // Leaving here keeps the earlier settings: neither the test flag nor the log switch is touched.
  if (!config) {
    Log::Warning("ZentuSDK: AppConfig is null");
    Events::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Failed, Result::ConfigFileIsNull});
    return;
  }
  Config::SDKConfig::Instance().IsTest(config->IsTestAd);
  Log::Info(config->IsTestAd ? "ZentuSDK: 正在使用测试广告" : "ZentuSDK: 正在使用正式广告");
  // Follows the line about test or release ads, so that line is still written under the previous
  // log setting when LogEnable is false.
  Log::SetEnabled(config->LogEnable);
  Events::Event({EventType::InitSDK, InitSDKEnum::InitAppConfig, Result::Success});
}

void SDKMgr::RemoteConfigFetchCallBack(engine::LastFetchStatus status) {
  Tools::MainThreadQueue::executeInUpdate([self = engine::Handle<SDKMgr>(this), status] {
    // Checked again because the component may be destroyed between queueing and running. A failed
    // or pending fetch ends here, so neither the hook nor the self-promotion configuration hears
    // of it.
    if (!self || status != engine::LastFetchStatus::Success) return;
    RemoteConfig::FireBaseRemoteConfig& remote = self->FireBaseMgr->FireBaseRemoteConfig;
    if (self->m_SDK) self->m_SDK->FetchRemoteConfigSuccess(remote);
    // An absent or empty value is passed on as nullopt, so HandleRemoteSelfGamesConfig is called
    // in that case too.
    const std::optional<std::string> value = remote.GetValue(std::string(SelfGamesConfigKey), std::nullopt);
    Log::Info("Firebase: RemoteSelfGamesConfig:" + value.value_or(""));
    if (SelfAds::SelfAdsMgr* selfAds = self->SelfAdsMgr.get()) selfAds->HandleRemoteSelfGamesConfig(value);
  });
}

// ------------------------------------------------------------------ the game's requests

Ad::AdMgr* SDKMgr::StartedAdMgr() {
  // Existing is used instead of Instance, so a request made too early gets null and does not
  // create a manager as a side effect.
  const SDKMgr* sdk = Existing();
  return sdk && sdk->m_IsInitedSDK ? sdk->m_AdMGr.get() : nullptr;
}

void SDKMgr::ShowBanner(const std::string& adPos) {
  if (Ad::AdMgr* ads = StartedAdMgr(); ads && ads->BannerManager()) ads->BannerManager()->ShowBanner(adPos);
}

void SDKMgr::HideBanner() {
  if (Ad::AdMgr* ads = StartedAdMgr(); ads && ads->BannerManager()) ads->BannerManager()->HideAd();
}

void SDKMgr::ShowBanner_2(const std::string& adPos) {
  if (Ad::AdMgr* ads = StartedAdMgr(); ads && ads->BannerManager_2()) ads->BannerManager_2()->ShowBanner(adPos);
}

void SDKMgr::HideBanner_2() {
  if (Ad::AdMgr* ads = StartedAdMgr(); ads && ads->BannerManager_2()) ads->BannerManager_2()->HideAd();
}

void SDKMgr::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction, bool isNoFillShowSelfAd) {
  Ad::AdMgr* ads = StartedAdMgr();
  // With no manager to show an ad, the continuation runs at once, so the game does not wait for
  // something that will not come.
  if (Ad::InterstitialManager* manager = ads ? ads->InterstitialManager() : nullptr) {
    manager->ShowInterstitial(adPos, std::move(showNextAction), isNoFillShowSelfAd);
  } else if (showNextAction) {
    showNextAction();
  }
}

void SDKMgr::ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                        std::function<void()> cancelAction, std::optional<std::string> timeOutTips) {
  Ad::AdMgr* ads = StartedAdMgr();
  // With no manager the reward is granted directly and cancelAction is not called.
  if (Ad::RewardManager* manager = ads ? ads->RewardManager() : nullptr) {
    manager->ShowReward(std::move(rewardAction), adPos, std::move(cancelAction), std::move(timeOutTips));
  } else if (rewardAction) {
    rewardAction();
  }
}

void SDKMgr::Event(std::string_view name) { Events::Event(name); }

// ------------------------------------------------------------------ consent

void SDKMgr::ShowGDPRConsentDialogAndWait() {
  // Made on the first call and kept for later ones; it captures nothing, so it does not depend on
  // this object's lifetime.
  if (!m_GDPRAccpet) m_GDPRAccpet = [](bool result) { GDPRAccpet(result); };
  Ad::AdMgr::Instance().ShowGDPRConsentDialogAndWait(m_GDPRAccpet);
}

void SDKMgr::ShowGDPRConsentDialogAndWait1() { Instance().ShowGDPRConsentDialogAndWait(); }

void SDKMgr::ShowPrivacy() {
  // In the EU the consent dialog takes the place of the web page, and the address is not read.
  if (Ad::AdMgr::Instance().IsEU()) {
    ShowGDPRConsentDialogAndWait1();
    return;
  }
  const std::string url = Config::SDKConfig::Instance().Url_Privacy();
  if (url.empty()) {
    Log::Info("Privacy policy requested: no address is set (app.privacyUrl)");
    return;
  }
  engine::Application::OpenURL(url);
}

void SDKMgr::GDPRAccpet(bool result) {
  Log::Info(std::string("GDPRAccpet Result: ") + Log::Bool(result));
  Ad::AdMgr& ads = Ad::AdMgr::Instance();
  ads.IsEUAccpetPersonalizedAds(result);
  // The second flag is the inverse of the first: a result of true gives
  // IsEUAccpetPersonalizedAds(true) and SetNpa(false).
  ads.SetNpa(!result);
}

// ------------------------------------------------------------------ store and share

void SDKMgr::Rate(const std::string& package) { Tools::SdkTools::Rate(package); }
void SDKMgr::Download(const std::string& package) { Tools::SdkTools::Download(package); }
void SDKMgr::ShareOther(const std::string& package) { Tools::SdkTools::ShareOther(package); }

}  // namespace ZentuSDK
