/*
 * Opens a web address when the link is tapped or submitted. Clicks go through Submit, so both ways
 * obey IsInteractable, and a link with an empty address just logs its object's name.
 */
#include "sdk/ads/PrivacyPolicyLink.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/ui/Text.h"

namespace ZentuSDK::Ad {

void PrivacyPolicyLink::Initialize(const std::string& label, const std::string& address) {
  if (engine::Text* shown = text.get(); shown && !label.empty()) shown->text = label;
  url = address;
}

void PrivacyPolicyLink::OnPointerClick(const engine::PointerEventData&) { Submit(); }

void PrivacyPolicyLink::Submit() {
  if (!IsInteractable()) return;
  if (url.empty()) {
    engine::Log::Info("AD: the link \"" + gameObject()->name() + "\" has no address");
    return;
  }
  engine::Application::OpenURL(url);
}

}  // namespace ZentuSDK::Ad
