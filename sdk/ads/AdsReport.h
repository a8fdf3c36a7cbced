#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ZentuSDK::Ad {

class AdMgr;

// The report's "ads" section (each manager's chain with its units' ids and load states, the unit
// shown, the interstitial cool-down, the loading overlay) and its "consent" section (the stored EEA
// and consent answers, the consent dialog open now).
void WriteAdsReport(AdMgr& adMgr, nlohmann::json& report);

}  // namespace ZentuSDK::Ad
