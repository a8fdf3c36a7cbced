#include "game/ads/Ads.h"

#include "engine/core/Log.h"
#include "game/run/GameInterface.h"
#include "sdk/selfads/SelfAdsMgr.h"

void Ads::Awake() {
  if (instance) return;
  instance = this;
  // The SDK's start: self-promotion reads its catalogues now, before a screen asks for it.
  ZentuSDK::SelfAds::SelfAdsMgr::Instance();
}

void Ads::ShowReward() {
  if (GameInterface* receiver = GameInterface::gameInterface.get()) receiver->AddCoins(kRewardCoins);
}

void Ads::showAdMobInterstitial(std::function<void()> action) {
  engine::Log::Info("Ads: interstitial requested");
  if (action) action();
}

void Ads::displayAdmob() { engine::Log::Info("Ads: banner requested"); }
void Ads::hideAdmob() { engine::Log::Info("Ads: banner hidden"); }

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
