#include "game/ads/Ads.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/replay/ReplaySystem.h"
#include "game/run/GameInterface.h"
#include "sdk/core/SDKConfigImp.h"
#include "sdk/core/SDKImp.h"
#include "sdk/core/SDKMgr.h"
#include "sdk/selfads/SelfAdsMgr.h"

using ZentuSDK::SDKMgr;

void Ads::Awake() {
  if (ads()) return;
  engine::SceneInstance<Ads>::Publish(this);
  // Before the screens wake and ask for self-promotion. Only the first call of a run starts the
  // SDK; the garage loaded again finds it running.
  SDKMgr::Instance().InitSDK(std::make_unique<SDKImp>(), std::make_shared<SDKConfigImp>());
}

// An advertisement's end reaches the game from outside: a recorded run keeps when it came, and a
// playback shows no advertisement but waits for that moment of the run.

void Ads::ShowReward() {
  // One action for every request: the reward reaches whoever receives coins at the time.
  static const std::function<void()> reward = [] {
    if (GameInterface* receiver = GameInterface::gameInterface.get()) receiver->AddCoins(kRewardCoins);
  };
  static const std::function<void()> paid = [] { ReplaySystem::Deliver(Happening::RewardPaid, reward); };
  if (ReplaySystem::Watching()) {
    ReplaySystem::Await(Happening::RewardPaid, reward);
    return;
  }
  engine::Log::Info("Ads: rewarded video requested");
  SDKMgr::ShowReward(paid, "", nullptr, kTimeOutTips);
}

void Ads::showAdMobInterstitial(std::function<void()> action) {
  // With nothing to do after it the ad still shows, and its end still goes into a recording.
  if (!action) action = [] {};
  if (ReplaySystem::Watching()) {
    ReplaySystem::Await(Happening::InterstitialOver, std::move(action));
    return;
  }
  engine::Log::Info("Ads: interstitial requested");
  SDKMgr::ShowInterstitial("", [action = std::move(action)] { ReplaySystem::Deliver(Happening::InterstitialOver, action); }, true);
}

void Ads::displayAdmob() { SDKMgr::ShowBanner(""); }
void Ads::hideAdmob() { SDKMgr::HideBanner(); }

void Ads::ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets anchor, engine::Vector2 position, engine::Transform* parent,
                         engine::Vector3 scale, float refreshTime) {
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdIcon(anchor, position, parent, scale, refreshTime);
}

void Ads::ShowSelfAdBanner(engine::Transform* parent, ZentuSDK::SelfAds::BannerPosition position,
                           ZentuSDK::SelfAds::BannerSize size, engine::Vector3 scale, float refreshTime) {
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowSelfAdBanner(nullptr, parent, position, size, scale, refreshTime);
}

void Ads::ShowMoreSelfAd(bool isShowExitBtn, float refreshTime) {
  ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(isShowExitBtn, refreshTime);
}
