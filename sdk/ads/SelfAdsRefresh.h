#pragma once

namespace ZentuSDK::Ad::SelfAds {

// Seconds between the self-promotion panels' and widgets' changes of app.
inline constexpr float kSelfAdsRefreshSeconds = 10.0f;

}  // namespace ZentuSDK::Ad::SelfAds
