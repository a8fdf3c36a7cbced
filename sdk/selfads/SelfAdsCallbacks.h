#pragma once

#include <functional>

#include "sdk/core/ADType.h"
#include "sdk/selfads/SelfAd.h"

namespace ZentuSDK::SelfAds {

// What a panel or widget reports to the one who showed it: its impression, a click on an ad, its
// close by the player, and the reward earned by watching to the end.
using ActionAdState = std::function<void(Ad::AdState state)>;
// One weighted pick of the catalogue per call; none when the catalogue is empty.
using GetSelfAd = std::function<SelfAdRef()>;

}  // namespace ZentuSDK::SelfAds
