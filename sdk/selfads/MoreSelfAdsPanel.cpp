/*
 * Shows the base class's game tiles and adds a way out of the app. Each press is offered to
 * GameClick first, and only one it does not take is matched against close and exit. Exit mutes the
 * sound at once and leaves the quitting to a routine.
 */
#include "sdk/selfads/MoreSelfAdsPanel.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace ZentuSDK::SelfAds {
namespace {

// The wait counts real time, so a time scale of zero does not hold up the quit.
engine::Routine QuitAfter(float seconds) {
  co_await engine::WaitForSecondsRealtime{seconds};
  engine::Application::Quit();
}

}  // namespace

void MoreSelfAdsPanel::FindNodes() {
  SelfAdsTilesPanel::FindNodes();
  m_BtnExit = Node("ImgBg/BtnExit");
}

void MoreSelfAdsPanel::ShowMoreSelfAd(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime,
                                      bool isShowExitBrn) {
  Begin(std::move(actionAdState), std::move(getSelfAd), refreshTime);
  ShowTiles();
  StartRefresh();
  if (m_BtnExit) m_BtnExit->SetActive(isShowExitBrn);
}

void MoreSelfAdsPanel::BtnClick(const std::string& btnName) {
  if (GameClick(btnName)) return;
  if (btnName == "BtnClose") {
    Hide();
  } else if (btnName == "BtnExit") {
    Exit();
  }
}

void MoreSelfAdsPanel::Exit() {
  // Without a main camera, or without a listener on it, nothing is muted and the quit goes ahead
  // all the same.
  if (const engine::Camera* camera = engine::Camera::main()) {
    if (auto* listener = camera->GetComponent<engine::AudioListener>()) listener->SetEnabled(false);
  }
  engine::Log::Info("SelfAds: quitting in " + std::to_string(static_cast<int>(kQuitDelaySeconds)) + " s");
  // On the manager, which outlives the panel: closing the panel meanwhile does not keep the app.
  SelfAdsMgr::Instance().StartRoutine(QuitAfter(kQuitDelaySeconds));
}

}  // namespace ZentuSDK::SelfAds
