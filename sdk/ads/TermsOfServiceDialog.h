#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

namespace ZentuSDK::Ad {

class PrivacyPolicyLink;

// The terms-of-service notice: the terms page and the privacy page as links, and a close button
// that records the terms as accepted. A component on the dialog's template (landscape or
// portrait); each Show makes a new dialog, and closing it destroys it.
class TermsOfServiceDialog final : public engine::Component {
 public:
  static constexpr std::string_view m_TemplatePathWidth = "GDPRDialogCanvasWidth";
  static constexpr std::string_view m_TemplatePathHight = "GDPRDialogCanvasHight";
  static constexpr std::string_view IsTermsOfServiceAcceptedStr = "IsTermsOfServiceAccepted";

  // Opens the notice; `closeAction` runs when it closes (one pending for all notices).
  static void Show(const std::string& url1, const std::string& url2, std::function<void()> closeAction);
  // Saved at once when written.
  static bool IsTermsOfServiceAccepted();
  static void IsTermsOfServiceAccepted(bool accepted);

  std::string m_UrlTermsOfServiceName = "Terms of Service";
  std::string m_UrlPrivacyPolicyName = "Privacy Policy";
  engine::Handle<PrivacyPolicyLink> m_TermsOfService;
  engine::Handle<PrivacyPolicyLink> m_PrivacyPolicy;
  engine::Handle<engine::Button> m_BtnClose;

 private:
  bool m_Closed = false;

  static inline std::function<void()> m_CloseAction;
};

}  // namespace ZentuSDK::Ad
