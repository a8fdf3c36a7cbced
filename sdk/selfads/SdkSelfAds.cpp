/*
 * Builds self-ad widgets from templates and keeps them supplied with ads. Both factories go
 * through Instantiate, which attaches the component, and then place and scale the result; Show
 * supplies the callbacks, the interval and the source of ads. Update calls Refresh whenever the
 * interval has passed, and a press reports the click and hands on the ad picked last. OnEnable and
 * OnDisable keep the shared list that Shown returns.
 */
#include "sdk/selfads/SdkSelfAds.h"

#include <string>

#include "engine/core/EnabledComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Time.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/selfads/IconPulse.h"
#include "sdk/selfads/RectTransformExtensions.h"
#include "sdk/selfads/SelfAdPicture.h"

namespace ZentuSDK::SelfAds {

SdkSelfAds* SdkSelfAds::Instantiate(std::string_view templatePath, engine::Transform* parent, Kind kind) {
  if (!parent) {
    engine::Log::Error("SelfAds: " + std::string(templatePath) + " needs a parent to be placed in");
    return nullptr;
  }
  const auto widget = engine::Resources::Load<engine::Template>(templatePath);
  engine::GameObject* root = widget ? widget->Instantiate(parent) : nullptr;
  // Both factories dereference the RectTransform without a test, so a template lacking one is
  // turned down here. The object already made is destroyed, or it would stay behind in the parent.
  if (!root || !root->GetComponent<engine::RectTransform>()) {
    engine::Log::Error("SelfAds: No " + std::string(templatePath) + " to show");
    if (root) engine::Object::Destroy(root);
    return nullptr;
  }
  root->transform()->SetLocalPosition(engine::Vector3::Zero());
  root->transform()->SetLocalScale(engine::Vector3::One());
  auto* self = root->AddComponent<SdkSelfAds>();
  self->m_Kind = kind;
  return self;
}

SdkSelfAds* SdkSelfAds::CreateSelfAdBanner(BannerPosition position, BannerSize bannerSize, engine::Transform* parent,
                                           engine::Vector3 scale) {
  const std::string_view path = bannerSize == BannerSize::MediumRectangle ? MediumRectangleTemplate : BannerTemplate;
  SdkSelfAds* banner = Instantiate(path, parent, Kind::Banner);
  if (!banner) return nullptr;
  engine::RectTransform& rect = *banner->GetComponent<engine::RectTransform>();
  // Pivot and anchor are the same point in each case, so the banner lies flush inside the parent:
  // for TOP, pivot y 1 puts its upper edge on the parent's upper edge.
  switch (position) {
    case BannerPosition::TOP:
      rect.pivot = {0.5f, 1.0f};
      RectTransformExtensions::SetAnchor(rect, AnchorPresets::TopCenter);
      break;
    case BannerPosition::BOTTOM:
      rect.pivot = {0.5f, 0.0f};
      RectTransformExtensions::SetAnchor(rect, AnchorPresets::BottomCenter);
      break;
    case BannerPosition::CENTER:
      rect.pivot = {0.5f, 0.5f};
      RectTransformExtensions::SetAnchor(rect, AnchorPresets::MiddleCenter);
      break;
  }
  banner->transform()->SetLocalScale(scale);
  banner->bannerSize = bannerSize;
  return banner;
}

SdkSelfAds* SdkSelfAds::CreateSelfAdIcon(AnchorPresets anchorPresets, engine::Vector2 pos, engine::Transform* parent,
                                         engine::Vector3 scale) {
  SdkSelfAds* icon = Instantiate(IconTemplate, parent, Kind::Icon);
  if (!icon) return nullptr;
  icon->transform()->SetLocalScale(scale);
  engine::RectTransform& rect = *icon->GetComponent<engine::RectTransform>();
  // The casts cut towards zero: a pos of (12.9, -3.7) gives the offsets 12 and -3.
  RectTransformExtensions::SetAnchor(rect, anchorPresets, static_cast<int>(pos.x), static_cast<int>(pos.y));
  // Pinned to a point, the offset runs to the icon's own corner (or edge) on that side, so that
  // an icon placed near a corner stays whole on the screen, clear of what sits in the corner.
  if (rect.anchorMin == rect.anchorMax) rect.pivot = rect.anchorMin;
  IconPulse::AddTo(*icon->gameObject());
  return icon;
}

void SdkSelfAds::Show(ActionAdState actionAdState, BtnClickAction btnClickAction, float refreshTime,
                      GetSelfAd refreshGetSelfAd) {
  m_ActionAdState = std::move(actionAdState);
  m_BtnClickAction = std::move(btnClickAction);
  m_RefreshTime = refreshTime;
  m_refreshGetSelfAd = std::move(refreshGetSelfAd);
  if (auto* button = GetComponent<engine::Button>()) {
    // A repeated Show takes back the listener of the one before; otherwise one press would be
    // handled twice.
    button->onClick.RemoveListener(m_ClickListener);
    const engine::Handle<SdkSelfAds> self(this);
    m_ClickListener = button->onClick.AddListener([self] {
      if (self) self->Click();
    });
  }
  engine::Log::Info("SelfAds: RefreshTime: " + engine::ShortestText(refreshTime));
  if (m_ActionAdState) m_ActionAdState(Ad::AdState::OnAdDidRecordImpression);
}

void SdkSelfAds::Click() {
  if (!m_SelfAd) {
    engine::Log::Info("SelfAds: the catalogue has no game to open");
    return;
  }
  // The callbacks may lead to a new pick; the copy makes sure that the ad handed on is the one
  // that was pressed.
  const SelfAdRef clicked = m_SelfAd;
  if (m_ActionAdState) m_ActionAdState(Ad::AdState::OnAdClick);
  if (m_BtnClickAction) m_BtnClickAction(clicked);
}

void SdkSelfAds::Update() {
  const double now = engine::Time::RealtimeSinceStartup();
  // The interval must be exceeded, not just reached: with 10 s and a last refresh at 42, the time
  // 52 still returns. Written as a negation, the test also returns when the interval is not a
  // number.
  if (!(m_RefreshTime < now - preTime)) return;
  // Noted before the pick, so a pick that yields no ad is tried again only after another full
  // interval.
  preTime = now;
  Refresh();
}

void SdkSelfAds::Refresh() {
  // Without a source or an ad, m_SelfAd becomes null while the picture and name drawn earlier
  // stay; a press then only logs.
  m_SelfAd = m_refreshGetSelfAd ? m_refreshGetSelfAd() : nullptr;
  if (!m_SelfAd) return;
  engine::Transform* picture = transform()->Find("ImgIcon");
  auto* slot = picture ? picture->gameObject()->GetComponent<engine::Image>() : nullptr;
  if (bannerSize == BannerSize::MediumRectangle) {
    SelfAdPicture::ShowImage(slot, m_SelfAd, SelfAd::DefaultImage1);
  } else {
    SelfAdPicture::ShowIcon(slot, m_SelfAd);
  }
  // The name is optional in the template, and an ad without one clears the text, so the previous
  // game's name does not stay beside the new picture.
  if (engine::Transform* name = transform()->Find("TxtName")) {
    if (auto* text = name->gameObject()->GetComponent<engine::Text>()) text->text = m_SelfAd->Name.value_or("");
  }
}

// The reference leads to the live list: a caller that enables or disables a widget while looping
// over it changes what it is looping over.
const std::vector<SdkSelfAds*>& SdkSelfAds::Shown() { return engine::EnabledComponents<SdkSelfAds>(); }

void SdkSelfAds::OnEnable() { engine::EnabledComponents<SdkSelfAds>().push_back(this); }

// Erasing by value keeps the others in order.
void SdkSelfAds::OnDisable() { std::erase(engine::EnabledComponents<SdkSelfAds>(), this); }

}  // namespace ZentuSDK::SelfAds
