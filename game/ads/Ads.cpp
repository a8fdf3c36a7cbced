#include "game/ads/Ads.h"

#include <string>

#include "engine/core/Log.h"
#include "game/run/GameInterface.h"

void Ads::Awake() {
  if (!instance) instance = this;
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

void Ads::ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets anchor, engine::Vector2 position, engine::Transform*,
                         engine::Vector3, float refreshTime) {
  engine::Log::Info("Ads: self-promotion icon requested at anchor " + std::to_string(static_cast<int>(anchor)) + " (" +
                     std::to_string(position.x) + ", " + std::to_string(position.y) + "), refresh " +
                     std::to_string(refreshTime));
}

void Ads::ShowSelfAdBanner(engine::Transform*, ZentuSDK::SelfAds::BannerPosition position,
                           ZentuSDK::SelfAds::BannerSize size, engine::Vector3, float refreshTime) {
  engine::Log::Info("Ads: self-promotion banner requested, position " + std::to_string(static_cast<int>(position)) +
                     ", size " + std::to_string(static_cast<int>(size)) + ", refresh " + std::to_string(refreshTime));
}

void Ads::ShowMoreSelfAd(bool isShowExitBtn, float refreshTime) {
  engine::Log::Info(std::string("Ads: more-games panel requested, exit button ") + engine::Log::Bool(isShowExitBtn) +
                     ", refresh " + std::to_string(refreshTime));
}
