/*
 * Loads, checks and shows a full-screen ad through the object that the derived unit returns from
 * NetworkAd; while that is null, IsLoaded is false.
 */
#include "sdk/ads/FullScreenUnit.h"

#include <string>

#include "engine/core/Log.h"

namespace ZentuSDK::Ad {

bool FullScreenUnit::IsLoaded() const {
  const engine::FullScreenAd* ad = NetworkAd();
  const bool loaded = ad && ad->IsLoaded();
  engine::Log::Info("AD: " + std::string(Name(ADType())) + " Check IsLoaded : " + engine::Log::Bool(loaded) +
                    " , Id:" + std::to_string(Id()));
  return loaded;
}

void FullScreenUnit::RequestAd() {
  CreateAd();
  // Fetched after CreateAd, which replaces the object in the derived units.
  if (engine::FullScreenAd* ad = NetworkAd()) ad->Load(GetAdRequest());
}

void FullScreenUnit::Show(const std::string& adPos) {
  AdBase::Show(adPos);
  if (engine::FullScreenAd* ad = NetworkAd()) ad->Show();
}

}  // namespace ZentuSDK::Ad
