/*
 * Runs the full-screen ad through one shared start, ShowAd, and one count-down that Update
 * advances each frame. m_IsReward and m_countDown together decide whether the close button closes
 * or asks first. Hide gives the game its time scale back and pays out at zero or below;
 * CloseByPlayer reports the close only after that.
 */
#include "sdk/selfads/FullSelfAdsPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::SelfAds {
namespace {

// 15 % of rewarded ads count down 15 s, 15 % 20 s and the rest 30 s.
float RewardedSeconds() {
  // The draw covers 100 whole numbers, both ends included: 0 to 14 give 15 s, 15 to 29 give 20 s
  // and 30 to 99 give 30 s.
  const int r = SelfAdsMgr::Instance().panelDraws().IntInclusive(0, 99);
  return r <= 14 ? 15.0f : r <= 29 ? 20.0f : 30.0f;
}

}  // namespace

void FullSelfAdsPanel::FindNodes() {
  SelfAdsTilesPanel::FindNodes();
  m_ImgCountDownBg = Node("ImgCountDown");
  m_ImgCountDown = NodeComponent<engine::Image>("ImgCountDown/ImgCountDownBg/ImgCountDown");
  m_TxtCountDown = NodeComponent<engine::Text>("ImgCountDown/TxtCountDown");
  m_CloseDisable = Node("CloseDisable");
  m_ImgConfirmWindow = Node("ImgConfirmWindow");
  m_BtnResume = NodeComponent<engine::Button>("ImgConfirmWindow/ImgBg/BtnResume");
  m_BtnClose = NodeComponent<engine::Button>("ImgConfirmWindow/ImgBg/BtnClose");
  m_BtnClose2 = NodeComponent<engine::Button>("BtnClose");

  // The listeners hold a handle and test it at each press, so a press that finds the panel gone
  // does nothing.
  const engine::Handle<FullSelfAdsPanel> self(this);
  if (m_BtnResume) {
    m_BtnResume->onClick.AddListener([self] {
      if (self) self->SetVisible(self->m_ImgConfirmWindow, false);
    });
  }
  if (m_BtnClose) {
    m_BtnClose->onClick.AddListener([self] {
      if (self) self->CloseByPlayer();
    });
  }
  if (m_BtnClose2) {
    m_BtnClose2->onClick.AddListener([self] {
      if (!self) return;
      // Only a rewarded ad with time left asks: at 12 s the window opens, at 0 or below the panel
      // closes directly.
      if (self->m_IsReward && self->m_countDown > 0.0f) {
        self->SetVisible(self->m_ImgConfirmWindow, true);
      } else {
        self->CloseByPlayer();
      }
    });
  }
}

void FullSelfAdsPanel::ShowFullSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime) {
  // Drops a reward kept from an earlier rewarded showing; Hide would otherwise run it when this
  // interstitial is closed after its count-down.
  m_Reward = nullptr;
  ShowAd(std::move(actionAdState), std::move(getSelfAd), refreshTime, false);
}

void FullSelfAdsPanel::ShowRewardSelfAd(ActionAdState actionAdState, std::function<void()> reward, GetSelfAd getSelfAd,
                                        float refreshTime) {
  // Shown again before it was closed, it keeps the time scale it found the first time.
  if (!preTimeScale) preTimeScale = engine::Time::TimeScale();
  engine::Time::SetTimeScale(0.0f);
  m_Reward = std::move(reward);
  ShowAd(std::move(actionAdState), std::move(getSelfAd), refreshTime, true);
}

void FullSelfAdsPanel::ShowAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isReward) {
  Begin(std::move(actionAdState), std::move(getSelfAd), refreshTime);
  StartCountDown(isReward);
  ShowTiles();
  StartRefresh();
  Report(Ad::AdState::OnAdDidRecordImpression);
}

void FullSelfAdsPanel::Show(bool isReward) {
  SelfAdsPanel::Show();
  StartCountDown(isReward);
}

void FullSelfAdsPanel::StartCountDown(bool isReward) {
  SetVisible(m_CloseDisable, true);
  SetVisible(m_ImgCountDownBg, true);
  SetVisible(m_ImgConfirmWindow, false);
  m_IsReward = isReward;
  // Both start equal, so the ring begins full, and the length is above zero, which the division in
  // CountDown relies on.
  m_MaxCountDown = m_countDown = isReward ? RewardedSeconds() : kInterstitialSeconds;
  if (m_ImgCountDown) m_ImgCountDown->SetFillAmount(1.0f);
  if (m_TxtCountDown) m_TxtCountDown->text = std::to_string(static_cast<int>(m_countDown));
}

void FullSelfAdsPanel::CountDown() {
  if (confirming()) return;
  // Scaled time stands still while a rewarded ad holds the time scale at zero, so only the
  // unscaled duration moves the count-down.
  m_countDown -= engine::Time::UnscaledDeltaTime();
  // With 6 s left of 15 the ring is filled to 0.4; the number below drops its fraction, so 5.9 s
  // reads as 5.
  if (m_ImgCountDown) m_ImgCountDown->SetFillAmount(m_countDown / m_MaxCountDown);
  if (m_TxtCountDown) m_TxtCountDown->text = std::to_string(static_cast<int>(m_countDown));
  // The difference is the time already run: of 30 s, the cover goes once about 29.9 are left.
  SetVisible(m_CloseDisable, m_MaxCountDown - m_countDown < kCloseDisableSeconds);
  if (m_countDown <= 0.0f) SetVisible(m_ImgCountDownBg, false);
}

void FullSelfAdsPanel::Hide() {
  // The time scale comes back before the reward action runs, so that action finds the game's time
  // moving as before. An interstitial on its own leaves preTimeScale empty, and the scale is not
  // touched.
  if (preTimeScale) {
    engine::Time::SetTimeScale(*preTimeScale);
    preTimeScale.reset();
  }
  if (m_countDown <= 0.0f) {
    if (m_Reward) m_Reward();
    Report(Ad::AdState::OnAdReward);
  }
  SelfAdsTilesPanel::Hide();
}

void FullSelfAdsPanel::CloseByPlayer() {
  Hide();
  Report(Ad::AdState::OnAdClosed);
}

void FullSelfAdsPanel::BtnClick(const std::string& btnName) { GameClick(btnName); }

bool FullSelfAdsPanel::confirming() const { return m_ImgConfirmWindow && m_ImgConfirmWindow->activeSelf(); }

void FullSelfAdsPanel::SetVisible(const engine::Handle<engine::GameObject>& node, bool visible) {
  if (node) node->SetActive(visible);
}

}  // namespace ZentuSDK::SelfAds
