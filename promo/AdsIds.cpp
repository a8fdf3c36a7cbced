/*
 * Fills the id strings from the settings through a table of key and target pairs, so a new id
 * needs one more pair here.
 */
#include "promo/AdsIds.h"

#include <utility>

#include "engine/platform/Settings.h"

void AdsIds::Init() {
  if (initialised) return;
  // Later calls return at once, so ids that a promotion list has since replaced are not set back.
  initialised = true;
  for (auto [key, id] : {std::pair{"adsIds.admobBannerId", &admobBannerId}, std::pair{"adsIds.admobFullId", &admobFullId},
                         std::pair{"adsIds.secondNetworkId", &secondNetworkId},
                         std::pair{"adsIds.googleAnalysisId", &googleAnalysisId},
                         std::pair{"adsIds.chartboostAppId", &chartboostAppId},
                         std::pair{"adsIds.chartboostAppSign", &chartboostAppSign}}) {
    *id = engine::Settings::GetString(key);
  }
}
