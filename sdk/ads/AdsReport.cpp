/*
 * Gathers the current ads and consent state into a JSON report without requesting or showing
 * anything. WriteAdsReport builds the ads section in a local object, with one ManagerJson call per
 * chain, and moves it into the report; the consent section is assigned directly. A manager,
 * overlay or dialog that does not exist is written as JSON null, so its key is still there.
 */
#include "sdk/ads/AdsReport.h"

#include <nlohmann/json.hpp>

#include "sdk/ads/AdMgr.h"
#include "sdk/ads/BannerManager.h"
#include "sdk/ads/InterstitialManager.h"
#include "sdk/ads/RewardManager.h"
#include "sdk/ads/SdkGDPRConsentDialog.h"
#include "sdk/ads/SdkLoading.h"

namespace ZentuSDK::Ad {
namespace {

nlohmann::json ManagerJson(const IAdManager* manager) {
  if (!manager) return nullptr;
  nlohmann::json chain = nlohmann::json::array();
  for (const auto& ad : manager->AdList()) {
    chain.push_back({{"Id", ad->Id()},
                     {"AdUnitId", ad->AdUnitId()},
                     {"AdLoadState", Name(ad->AdLoadState())},
                     {"AdState", Name(ad->AdState())}});
  }
  // The unit's id goes in as a number, or as null when nothing is up; both branches are wrapped as
  // json because a conditional needs one common type.
  const IAd* shown = manager->CurShowedAd();
  return {{"chain", chain},
          {"CurShowedAd", shown ? nlohmann::json(shown->Id()) : nlohmann::json(nullptr)},
          {"TriggerAdState", Name(manager->TriggerAdState())},
          {"ADPos", manager->ADPos()}};
}

}  // namespace

void WriteAdsReport(AdMgr& adMgr, nlohmann::json& report) {
  nlohmann::json ads = {{"loadAds", adMgr.isLoadAds()},
                        {"BannerManager", ManagerJson(adMgr.BannerManager())},
                        {"BannerManager_2", ManagerJson(adMgr.BannerManager_2())},
                        {"InterstitialManager", ManagerJson(adMgr.InterstitialManager())},
                        {"RewardManager", ManagerJson(adMgr.RewardManager())}};
  // The cool-down is added only for a built manager: indexing a JSON null by name would turn it
  // into an object, and the section would no longer show that Init has not run.
  if (const InterstitialManager* interstitials = adMgr.InterstitialManager()) {
    ads["InterstitialManager"]["coolDownSeconds"] = interstitials->CoolDownLeft();
  }
  const SdkLoading* loading = SdkLoading::Instance();
  ads["SdkLoading"] = loading ? nlohmann::json{{"visible", loading->visible()}, {"text", loading->text()}}
                              : nlohmann::json(nullptr);
  report["ads"] = std::move(ads);

  const SdkGDPRConsentDialog* dialog = SdkGDPRConsentDialog::Current();
  report["consent"] = {{"EU", adMgr.IsEU()},
                       {"SureEU", adMgr.IsSureEU()},
                       {"EU_AcceptPersonalizedAds", adMgr.IsEUAccpetPersonalizedAds()},
                       {"dialog", dialog ? nlohmann::json(dialog->templateName()) : nlohmann::json(nullptr)}};
}

}  // namespace ZentuSDK::Ad
