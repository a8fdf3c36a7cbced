#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/selfads/SelfAdsCallbacks.h"

namespace engine {
class Text;
}

namespace ZentuSDK::SelfAds {

// What the self-promotion panels share: shown with their canvas and hidden with it, every button
// reporting its clicks by node name, and a refresh cycle that shows a new pick every refreshTime
// seconds of real time (so also while the game is paused) for as long as the panel is shown.
class SelfAdsPanel : public engine::Component {
 public:
  // Makes the panel's canvas (its parent) and the panel visible.
  void Show();
  // Stops the refresh cycle and hides the panel and its canvas.
  virtual void Hide();
  // A click on one of the panel's buttons, by the button's node name.
  virtual void BtnClick(const std::string& btnName) = 0;

  bool shown() const;

 protected:
  // Every button among the active descendants reports to BtnClick; then the nodes are looked up.
  void Awake() override;
  virtual void FindNodes() = 0;
  // Shows a pick of the refresh cycle.
  virtual void ShowRefreshed(const SelfAdRef& ad) = 0;

  // The opening of every show: takes its callbacks and refresh time, then shows the panel.
  void Begin(ActionAdState actionAdState, GetSelfAd getSelfAd, float refreshTime);
  // Starts the refresh cycle over with m_GetSelfAd and m_RefreshTime: its first pick shows at once.
  void StartRefresh();
  SelfAdRef Pick() const { return m_GetSelfAd ? m_GetSelfAd() : nullptr; }
  void Report(Ad::AdState state) const;
  // The node at `path` below the panel, or null.
  engine::GameObject* Node(std::string_view path) const;
  template <class T>
  T* NodeComponent(std::string_view path) const {
    engine::GameObject* node = Node(path);
    return node ? node->GetComponent<T>() : nullptr;
  }
  // The ad's name; no text without an ad.
  static void ShowName(engine::Text* slot, const SelfAdRef& ad);

  ActionAdState m_ActionAdState;
  GetSelfAd m_GetSelfAd;
  float m_RefreshTime = 0.0f;

 private:
  engine::Routine RefreshCycle();

  engine::RoutineId m_Refresh = 0;
};

}  // namespace ZentuSDK::SelfAds
