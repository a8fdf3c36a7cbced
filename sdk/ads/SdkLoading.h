#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
class Transform;
}  // namespace engine

namespace ZentuSDK::Ad {

// The modal overlay shown while an interstitial or a rewarded ad is fetched: a spinner turning on
// real time and "Loading...". When its time index has run out (real time, whatever the game's time
// scale) it shows the time-out tip; 2 s after that it closes itself and runs the time-out action,
// and so does a tap on it once the tip shows. Made from the template "SdkLoading" by the first
// Show, kept across scene loads and reused. Main thread only.
class SdkLoading final : public engine::Component {
 public:
  static constexpr std::string_view TemplatePath = "SdkLoading";
  static constexpr std::string_view LoadingText = "Loading...";
  static constexpr std::string_view SpinnerPath = "ImgLoading/ImgLoadBg/ImgLoad";
  static constexpr std::string_view TextPath = "ImgLoading/TxtLoading";
  // Seconds the overlay stays up after the tip appeared.
  static constexpr float kTipSeconds = 2.0f;
  static constexpr float kSpinnerDegreesPerSecond = 180.0f;

  // The overlay; null before the first Show.
  static SdkLoading* Instance() { return instance.get(); }
  // Shows the overlay with "Loading..."; `timeOutTips` (may be none) after `timeIndex` seconds. The
  // action replaces one still pending.
  static void Show(std::optional<std::string> timeOutTips, float timeIndex, std::function<void()> timeOutAction);
  // Hides it; no action runs.
  static void Hide();

  // The tap on the overlay: once the tip shows, it closes and runs the time-out action.
  void ClickHide();
  // The overlay closed itself by time-out.
  bool IsTimeOut() const { return m_IsTimeOut; }
  bool visible() const;
  std::string text() const;

  engine::Handle<engine::Transform> loadAni;
  // Seconds left before the tip; counts on below 0.
  float timeIndex = 0.0f;
  engine::Handle<engine::Text> txtLoading;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Close();

  bool m_IsTimeOut = false;
  std::optional<std::string> m_TimeOutTips;
  std::function<void()> m_TimeOutAction;

  static inline engine::Handle<SdkLoading> instance;
};

}  // namespace ZentuSDK::Ad
