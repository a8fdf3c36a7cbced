/*
 * Shared behaviour of the self-promotion panels: it routes button clicks to the subclass and runs
 * a timed loop that hands the subclass freshly picked ads. Begin stores the callbacks and the
 * period that Pick, Report and the loop read, so it has to come before StartRefresh.
 */
#include "sdk/selfads/SelfAdsPanel.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace ZentuSDK::SelfAds {

void SelfAdsPanel::Awake() {
  const engine::Handle<SelfAdsPanel> self(this);
  for (engine::Button* button : gameObject()->GetComponentsInChildren<engine::Button>()) {
    // The listener holds a handle, tested at each click, because the button may outlive the panel.
    // The name is copied here, so a later rename does not change what is reported.
    button->onClick.AddListener([self, name = button->gameObject()->name()] {
      if (self) self->BtnClick(name);
    });
  }
  FindNodes();
}

void SelfAdsPanel::Show() {
  if (engine::GameObject* canvas = gameObject()->ParentObject()) canvas->SetActive(true);
  gameObject()->SetActive(true);
}

void SelfAdsPanel::Hide() {
  StopRoutine(m_Refresh);
  m_Refresh = 0;
  gameObject()->SetActive(false);
  if (engine::GameObject* canvas = gameObject()->ParentObject()) canvas->SetActive(false);
}

bool SelfAdsPanel::shown() const { return gameObject()->activeInHierarchy(); }

void SelfAdsPanel::Begin(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime) {
  m_ActionAdState = std::move(actionAdState);
  m_GetSelfAd = std::move(getSelfAd);
  m_RefreshTime = refreshTime;
  Show();
}

void SelfAdsPanel::StartRefresh() {
  // Without this stop, a second call would leave two loops running.
  StopRoutine(m_Refresh);
  m_Refresh = StartRoutine(RefreshCycle());
}

engine::Routine SelfAdsPanel::RefreshCycle() {
  for (;;) {
    ShowRefreshed(Pick());
    // The period is read anew on each pass, so a changed m_RefreshTime counts from the next wait.
    co_await engine::WaitForSecondsRealtime{m_RefreshTime};
  }
}

void SelfAdsPanel::Report(Ad::AdState state) const {
  if (m_ActionAdState) m_ActionAdState(state);
}

engine::GameObject* SelfAdsPanel::Node(std::string_view path) const {
  engine::Transform* node = transform()->Find(path);
  return node ? node->gameObject() : nullptr;
}

void SelfAdsPanel::ShowName(engine::Text* slot, const SelfAdRef& ad) {
  if (slot) slot->text = ad && ad->Name ? *ad->Name : std::string();
}

}  // namespace ZentuSDK::SelfAds
