// Draws the SDK's consent dialog, its terms notice and its loading overlay (fetching, then with the
// time-out tip) over the garage's 3D view, offscreen, in landscape and portrait, and writes each as a
// PNG into the folder given: the README's pictures of them. The terms notice is in none of the
// game's flows, so only this tool shows it.
#include <iostream>
#include <memory>
#include <string>

#include "engine/platform/Settings.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/SdkLoading.h"
#include "sdk/ads/TermsOfServiceDialog.h"
#include "tools/shots/ShotSession.h"

namespace {

using namespace ZentuSDK::Ad;

const std::vector<std::string> kPolicies = {"https://ads.example/privacy", "https://engine.example/privacy",
                                            "https://torvane.example/privacy"};

bool TakeAll(ShotSession& shots, const std::string& suffix) {
  SdkGDPRConsentDialog::Show(kPolicies, nullptr);
  shots.Run(0.3);
  if (!shots.Take("consent-" + suffix)) return false;
  engine::Object::Destroy(SdkGDPRConsentDialog::Current()->gameObject());

  TermsOfServiceDialog::Show("https://torvane.example/terms", "https://torvane.example/privacy", nullptr);
  shots.Run(0.3);
  if (!shots.Take("terms-" + suffix)) return false;
  ShotSession::HideTheGamesScreens();

  SdkLoading::Show("Network Error", 5.0f, nullptr);
  shots.Run(0.6);
  if (!shots.Take("ads-loading-" + suffix)) return false;
  shots.Run(5.0);
  if (!shots.Take("ads-tip-" + suffix)) return false;
  SdkLoading::Hide();
  shots.Run(0.1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lu_ads_shots FOLDER\n";
    return 2;
  }
  std::string error;
  std::unique_ptr<ShotSession> shots = ShotSession::Open("lu-ads-shots", argv[1], error);
  if (!shots) {
    std::cerr << "lu_ads_shots: " << error << "\n";
    return 1;
  }
  shots->Run(0.5);
  ShotSession::HideTheGamesScreens();
  const bool done = TakeAll(*shots, "h") && (shots->Resize(720, 1280), TakeAll(*shots, "v"));
  return done ? 0 : 1;
}
