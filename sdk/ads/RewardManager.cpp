#include "sdk/ads/RewardManager.h"

#include <utility>

#include "sdk/ads/Reward.h"
#include "sdk/ads/SdkLoading.h"
#include "sdk/ads/SelfAdsReward.h"

namespace ZentuSDK::Ad {
namespace {

using Config::SDKConfig;

constexpr float kOverlayTipSeconds = 5.0f;

}  // namespace

RewardManager::RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
  const SDKConfig& config = SDKConfig::Instance();
  std::vector<std::unique_ptr<IAd>> list;
  CreateAds(list, {config.RewardedAdID1(), config.RewardedAdID2(), config.RewardedAdID3()}, {}, engine::AdPosition::Top,
            [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize, engine::AdPosition) {
              return std::make_unique<Reward>(id, adUnitId, isNpa);
            });
  CreateAds(list, {config.SelfAds_RewardedAdID()}, {}, engine::AdPosition::Top,
            [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize, engine::AdPosition) {
              return std::make_unique<SelfAds::Reward>(id, adUnitId, isNpa);
            });
  AddAds(std::move(list));
}

void RewardManager::ShowReward(std::function<void()> rewardAction, const std::string& adPos,
                               std::function<void()> cancelAction, std::optional<std::string> timeOutTips) {
  m_RewardAction = std::move(rewardAction);
  m_CancelAction = std::move(cancelAction);
  m_Rewarded = false;
  m_IsLoadingTimeOut = false;
  // Raised before ShowAd, so a state reported during that call finds the overlay already up and
  // can hide it. The overlay can outlive this manager, so the callback checks a weak token that
  // expires with m_Alive before it touches `this`.
  SdkLoading::Show(std::move(timeOutTips), kOverlayTipSeconds, [alive = std::weak_ptr(m_Alive), this] {
    if (!alive.expired()) LoadingTimeOut();
  });
  ShowAd([this](Ad::AdState adState, IAd* ad) { AdStateHandlerReward(adState, ad); }, adPos, true);
}

void RewardManager::LoadingTimeOut() {
  // Set even when a unit is already up: from here on a finished load no longer opens by itself for
  // this request.
  m_IsLoadingTimeOut = true;
  if (m_CurShowedAd) return;
  if (IAd* self = GetSelfAdsAd(SDKConfig::Instance().SelfAds_RewardedAdID())) ShowUnit(*self, "");
}

void RewardManager::AdStateHandlerReward(Ad::AdState adState, IAd* ad) {
  switch (adState) {
    case Ad::AdState::OnAdLoaded:
      // The chain loaded while the player waits. Once a unit has been up for this request, a later
      // load (a reload after its close) waits for the next request.
      if (!m_IsLoadingTimeOut && m_RewardAction && !m_CurShowedAd) ShowUnit(*ad, "");
      break;
    case Ad::AdState::OnAdReward:
      if (auto reward = std::exchange(m_RewardAction, nullptr)) reward();
      m_Rewarded = true;
      break;
    case Ad::AdState::OnAdClosed:
      // Relies on the reward being reported before the close: a close that finds m_Rewarded still
      // false counts as a cancel.
      if (!m_Rewarded && m_CancelAction) m_CancelAction();
      SdkLoading::Hide();
      break;
    case Ad::AdState::OnAdFailedShow:
    case Ad::AdState::OnAdOpening:
    case Ad::AdState::OnAdDidRecordImpression: SdkLoading::Hide(); break;
    default: break;
  }
}

}  // namespace ZentuSDK::Ad
