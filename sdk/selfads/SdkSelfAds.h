#pragma once

#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "sdk/selfads/SelfAdsCallbacks.h"
#include "sdk/selfads/SelfAdsLayout.h"

namespace engine {
class Transform;
}

namespace ZentuSDK::SelfAds {

// A self-promotion banner or icon placed in a screen: a button ("ImgIcon" for the picture, an
// optional "TxtName" for the name) that shows a new weighted pick every refresh interval of real
// time and opens the shown game's store page when pressed. It lives as long as the screen that
// holds it.
class SdkSelfAds final : public engine::Component {
 public:
  static constexpr std::string_view BannerTemplate = "SelfAds/BtnBannerSelfAds1";
  static constexpr std::string_view MediumRectangleTemplate = "SelfAds/BtnBannerSelfAds2";
  static constexpr std::string_view IconTemplate = "SelfAds/BtnIconSelfAds";

  using BtnClickAction = std::function<void(const SelfAdRef& ad)>;
  enum class Kind { Banner, Icon };

  // A banner of that size at the top centre, bottom centre or centre of `parent`; none (logged)
  // without a parent or a template.
  static SdkSelfAds* CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize, engine::Transform* parent,
                                        engine::Vector3 scale);
  // A pulsing icon pinned to `parent` by a preset, offset by `pos` cut to whole units from the
  // anchor to the icon's own point there (its lower left corner for BottomLeft, say).
  static SdkSelfAds* CreateSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 pos, engine::Transform* parent,
                                      engine::Vector3 scale);

  // Starts the widget: a click reports OnAdClick and hands the shown ad to `btnClickAction`; with no
  // ad to show yet it is logged and does nothing. Reports OnAdDidRecordImpression.
  void Show(ActionAdState actionAdState, BtnClickAction btnClickAction, float refreshTime, GetSelfAd refreshGetSelfAd);

  // Large picture (MediumRectangle) or icon (otherwise).
  BannerSize bannerSize = BannerSize::Banner;

  Kind kind() const { return m_Kind; }
  const SelfAdRef& selfAd() const { return m_SelfAd; }
  // The widgets shown now, in the order they were shown.
  static const std::vector<SdkSelfAds*>& Shown();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  static SdkSelfAds* Instantiate(std::string_view templatePath, engine::Transform* parent, Kind kind);
  void Refresh();
  void Click();

  Kind m_Kind = Kind::Banner;
  ActionAdState m_ActionAdState;
  BtnClickAction m_BtnClickAction;
  GetSelfAd m_refreshGetSelfAd;
  float m_RefreshTime = 0.0f;
  SelfAdRef m_SelfAd;
  // Real time of the last refresh; the lowest float at first, so the first frame refreshes.
  double preTime = std::numeric_limits<float>::lowest();
  int m_ClickListener = 0;
};

}  // namespace ZentuSDK::SelfAds
