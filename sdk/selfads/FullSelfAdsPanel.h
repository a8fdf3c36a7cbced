#pragma once

#include <functional>
#include <optional>

#include "sdk/selfads/SelfAdsTilesPanel.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace ZentuSDK::SelfAds {

// The full-screen self-ad, as an interstitial (a 5 s count-down) or as a rewarded ad (15, 20 or
// 30 s, with the game's time stopped). The count-down runs on real time and shows in a ring
// ("ImgCountDown/ImgCountDownBg/ImgCountDown") and in whole seconds ("ImgCountDown/TxtCountDown");
// the close button ("BtnClose") works at once but for the first 0.1 s, when "CloseDisable" covers
// it. Closing a rewarded ad before the end asks first ("ImgConfirmWindow", with
// "ImgBg/BtnResume" and "ImgBg/BtnClose"), the count-down paused meanwhile. Closing after the end
// reports the reward: reward action, OnAdReward, then OnAdClosed.
class FullSelfAdsPanel final : public SelfAdsTilesPanel {
 public:
  static constexpr float kInterstitialSeconds = 5.0f;
  static constexpr float kCloseDisableSeconds = 0.1f;

  void ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
  void ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward, GetSelfAd getSelfAd,
                        float refreshTime);
  // Shows the panel with a fresh count-down: 5 s, or for a rewarded ad 15 s (15 %), 20 s (15 %) or
  // 30 s (70 %).
  void Show(bool isReward);
  void Hide() override;
  void BtnClick(const std::string& btnName) override;
  // One frame of the count-down, by the frame's real duration; paused while the confirmation shows.
  void CountDown();

  float countDown() const { return m_countDown; }
  float maxCountDown() const { return m_MaxCountDown; }
  bool rewarded() const { return m_IsReward; }
  bool confirming() const;

 protected:
  std::string_view PanelName() const override { return "FullSelfAdsPanel"; }
  void FindNodes() override;
  void Update() override { CountDown(); }

 private:
  void ShowAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isReward);
  // The count-down from its full length, the close button held back for its first moment.
  void StartCountDown(bool isReward);
  static void SetVisible(const engine::Handle<engine::GameObject>& node, bool visible);
  void CloseByPlayer();

  engine::Handle<engine::GameObject> m_ImgCountDownBg;  // the count-down node "ImgCountDown"
  engine::Handle<engine::GameObject> m_CloseDisable;
  engine::Handle<engine::Image> m_ImgCountDown;
  engine::Handle<engine::Text> m_TxtCountDown;
  engine::Handle<engine::Button> m_BtnResume;
  engine::Handle<engine::Button> m_BtnClose;
  engine::Handle<engine::Button> m_BtnClose2;
  engine::Handle<engine::GameObject> m_ImgConfirmWindow;
  float m_MaxCountDown = 0.0f;
  float m_countDown = 0.0f;
  std::function<void()> m_Reward;
  bool m_IsReward = false;
  // The time scale before this panel stopped the game; set while it keeps it stopped.
  std::optional<float> preTimeScale;
};

}  // namespace ZentuSDK::SelfAds
