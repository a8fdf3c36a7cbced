#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/AdManagerBase.h"

namespace ZentuSDK::Ad {

// The rewarded chain: network rewarded units, then the studio's own rewarded panel. A show waits
// under the loading overlay for the first unit that loads; after 5 s the overlay shows the tip, and
// at 7 s (or when the player taps it after 5 s) the studio's panel stands in. The reward action runs
// at most once per show request, when the ad or panel reports the reward; the cancel action on a
// close without it.
class RewardManager final : public AdManagerBase {
 public:
  RewardManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa);

  Ad::ADType ADType() const override { return Ad::ADType::Reward; }

  void ShowReward(std::function<void()> rewardAction, const std::string& adPos, std::function<void()> cancelAction,
                  std::optional<std::string> timeOutTips);

 private:
  void AdStateHandlerReward(Ad::AdState adState, IAd* ad);
  // The overlay's time-out: the studio's panel, unless a unit is up already.
  void LoadingTimeOut();

  std::function<void()> m_RewardAction;
  std::function<void()> m_CancelAction;
  bool m_Rewarded = false;
  bool m_IsLoadingTimeOut = false;
  std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
};

}  // namespace ZentuSDK::Ad
