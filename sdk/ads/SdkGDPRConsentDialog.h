#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace ZentuSDK::Ad {

class ConsentRegion;
class SlidingToggle;

// The ad-personalisation consent dialog for users who may be in the EEA: the privacy pages as link
// rows, one switch for personalised ads, and a close button, the only way out, which answers the
// switch's position. A component on the dialog's template (landscape or portrait); each Show makes
// a new dialog, and closing it destroys it.
class SdkGDPRConsentDialog final : public engine::Component {
 public:
  static constexpr std::string_view m_TemplatePathWidth = "GDPRConsentDialogCanvasWidth";
  static constexpr std::string_view m_TemplatePathHight = "GDPRConsentDialogCanvasHight";
  static constexpr std::string_view AdsPersonalizationKey = "IsAdsPersonalization";
  // Link rows are named this followed by their place in the list, from 1.
  static constexpr std::string_view kLinkRowName = "btnPrivacyPolicy";

  // Whether the user may be in the EEA, asked of the consent-region service once per run.
  static bool IsGDPRApplicable();
  // The run's region question.
  static ConsentRegion& Region();

  // Opens the dialog with a link row for each address, in order; `action` gets the switch's value
  // when the dialog closes (true: personalised ads accepted).
  static void Show(const std::vector<std::string>& urls, std::function<void(bool)> action);
  // The switch position last confirmed ("IsAdsPersonalization"; on when never confirmed).
  static bool m_IsAdsPersonalization();
  static void m_IsAdsPersonalization(bool value);
  // The dialog open now, or null.
  static SdkGDPRConsentDialog* Current() { return current.get(); }

  engine::Handle<engine::GameObject> m_PrivacyPolicies;
  std::shared_ptr<const engine::Template> m_PrivacyPolicyTemplate;
  engine::Handle<SlidingToggle> m_SlidingToggle;
  engine::Handle<engine::Button> m_BtnClose;

  // The template it was made from.
  const std::string& templateName() const { return m_TemplateName; }

 private:
  std::string m_TemplateName;
  bool m_Answered = false;

  static inline engine::Handle<SdkGDPRConsentDialog> current;
};

}  // namespace ZentuSDK::Ad
