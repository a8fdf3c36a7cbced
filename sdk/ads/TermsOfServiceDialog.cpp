/*
 * Shows the terms notice and records acceptance when it is closed. Show parks the close action in
 * a static member, builds the dialog and fills its links; the button's listener saves the
 * acceptance, destroys the dialog and runs the action.
 */
#include "sdk/ads/TermsOfServiceDialog.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "sdk/ads/DialogTemplate.h"
#include "sdk/ads/PrivacyPolicyLink.h"

namespace ZentuSDK::Ad {

bool TermsOfServiceDialog::IsTermsOfServiceAccepted() {
  return engine::PlayerPrefs::GetInt(IsTermsOfServiceAcceptedStr, 0) == 1;
}

void TermsOfServiceDialog::IsTermsOfServiceAccepted(bool accepted) {
  engine::PlayerPrefs::SetInt(IsTermsOfServiceAcceptedStr, accepted ? 1 : 0);
  engine::PlayerPrefs::Save();
}

void TermsOfServiceDialog::Show(const std::string& url1, const std::string& url2, std::function<void()> closeAction) {
  // Shared by all notices, so a second Show replaces the action of one still open.
  m_CloseAction = std::move(closeAction);
  engine::GameObject* root = InstantiateDialog(DialogTemplateFor(m_TemplatePathWidth, m_TemplatePathHight));
  TermsOfServiceDialog* dialog = root ? root->GetComponent<TermsOfServiceDialog>() : nullptr;
  if (!dialog || !dialog->m_BtnClose) {
    engine::Log::Error("AD: the terms dialog cannot be shown");
    if (root) Object::Destroy(root);
    // The caller still goes on when no dialog can be shown, but acceptance is not recorded.
    if (auto action = std::exchange(m_CloseAction, nullptr)) action();
    return;
  }
  if (dialog->m_TermsOfService) dialog->m_TermsOfService->Initialize(dialog->m_UrlTermsOfServiceName, url1);
  if (dialog->m_PrivacyPolicy) dialog->m_PrivacyPolicy->Initialize(dialog->m_UrlPrivacyPolicyName, url2);
  const engine::Handle<TermsOfServiceDialog> self(dialog);
  dialog->m_BtnClose->onClick.AddListener([self] {
    // Further clicks on a closed notice do nothing.
    if (!self || self->m_Closed) return;
    self->m_Closed = true;
    IsTermsOfServiceAccepted(true);
    Object::Destroy(self->gameObject());
    if (m_CloseAction) m_CloseAction();
  });
}

}  // namespace ZentuSDK::Ad
