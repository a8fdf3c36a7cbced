/*
 * Asks the player about personalised ads and stores the answer in PlayerPrefs. Show builds a
 * dialog from the template, sets its switch from the stored value and adds the link rows; the
 * close button's listener then reads the switch, saves it, destroys the dialog and reports the
 * value. The region question is separate: Show does not ask it, so callers decide whether the
 * dialog is needed.
 */
#include "sdk/ads/SdkGDPRConsentDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/ConsentRegion.h"
#include "sdk/ads/DialogTemplate.h"
#include "sdk/ads/PrivacyPolicyLink.h"
#include "sdk/ads/SlidingToggle.h"

namespace ZentuSDK::Ad {

ConsentRegion& SdkGDPRConsentDialog::Region() {
  // Built on the first call and shared by all later ones, so the answer it holds lasts for the
  // run.
  static ConsentRegion region;
  return region;
}

bool SdkGDPRConsentDialog::IsGDPRApplicable() { return Region().IsGDPRApplicable(); }

bool SdkGDPRConsentDialog::m_IsAdsPersonalization() {
  return engine::PlayerPrefs::GetInt(AdsPersonalizationKey, 1) == 1;
}

void SdkGDPRConsentDialog::m_IsAdsPersonalization(bool value) {
  engine::PlayerPrefs::SetInt(AdsPersonalizationKey, value ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void SdkGDPRConsentDialog::Show(const std::vector<std::string>& urls, std::function<void(bool)> action) {
  const std::string_view templateName = DialogTemplateFor(m_TemplatePathWidth, m_TemplatePathHight);
  engine::GameObject* root = InstantiateDialog(templateName);
  SdkGDPRConsentDialog* dialog = root ? root->GetComponent<SdkGDPRConsentDialog>() : nullptr;
  if (!dialog || !dialog->m_SlidingToggle || !dialog->m_BtnClose) {
    // Without a dialog to ask with, nothing personal is assumed.
    engine::Log::Error("AD: the consent dialog cannot be shown; personalised ads are not used");
    // The stored value stays as it was on this path; only the caller hears false.
    if (root) Object::Destroy(root);
    if (action) action(false);
    return;
  }
  dialog->m_TemplateName = templateName;
  current = dialog;
  // Closing without touching the switch saves this same value again.
  dialog->m_SlidingToggle->Value(m_IsAdsPersonalization());

  engine::Transform* rows = dialog->m_PrivacyPolicies ? dialog->m_PrivacyPolicies->transform() : nullptr;
  if (rows) rows->gameObject()->SetActive(!urls.empty());
  for (size_t i = 0; rows && dialog->m_PrivacyPolicyTemplate && i < urls.size(); ++i) {
    engine::GameObject* row = dialog->m_PrivacyPolicyTemplate->Instantiate(rows);
    // With a template row 40 high, the rows land at y = 0, -40 and -80. Without a parent or a row
    // template the loop adds none, and the dialog still opens.
    row->transform()->SetLocalScale(engine::Vector3::One());
    // One under the other, each as high as the template's row.
    if (auto* rect = row->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y = -static_cast<float>(i) * rect->sizeDelta.y;
    // Named before it is enabled again, so that scripts reach each row by its own name.
    row->SetActive(false);
    row->SetName(std::string(kLinkRowName) + std::to_string(i + 1));
    row->SetActive(true);
    if (PrivacyPolicyLink* link = row->GetComponent<PrivacyPolicyLink>()) link->Initialize(urls[i], urls[i]);
  }

  const engine::Handle<SdkGDPRConsentDialog> self(dialog);
  dialog->m_BtnClose->onClick.AddListener([self, action = std::move(action)] {
    // The handle and the flag let one dialog answer once: a further click changes neither the
    // stored value nor calls the action again.
    if (!self || self->m_Answered) return;
    self->m_Answered = true;
    const bool accepted = self->m_SlidingToggle && self->m_SlidingToggle->Value();
    // Saved before the action runs, so an action that reads the setting sees the new choice.
    m_IsAdsPersonalization(accepted);
    Object::Destroy(self->gameObject());
    if (action) action(accepted);
  });
}

}  // namespace ZentuSDK::Ad
