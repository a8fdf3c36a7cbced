#pragma once

#include "engine/core/Routine.h"
#include "sdk/selfads/SelfAdsTilesPanel.h"

namespace ZentuSDK::SelfAds {

// The menu's more-games panel: two game tiles, the pulsing icon, a close button ("BtnClose") and,
// when asked for, a button that quits the app ("ImgBg/BtnExit"). It reports clicks only: no
// impression, no close.
class MoreSelfAdsPanel final : public SelfAdsTilesPanel {
 public:
  static constexpr float kQuitDelaySeconds = 2.0f;

  void ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime, bool isShowExitBrn);
  void BtnClick(const std::string& btnName) override;

 protected:
  std::string_view PanelName() const override { return "MoreSelfAdsPanel"; }
  void FindNodes() override;

 private:
  // Silences the game and quits 2 s of real time later; once pressed it cannot be taken back.
  void Exit();

  engine::Handle<engine::GameObject> m_BtnExit;
};

}  // namespace ZentuSDK::SelfAds
