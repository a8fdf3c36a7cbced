#pragma once

#include "sdk/core/EnumNames.h"

// Ad kinds and ad unit states, passed between ad units, their managers and the self-promotion
// panels.
namespace ZentuSDK::Ad {

#define ZENTU_VALUES(X) X(Banner, 0) X(Interstitial, 1) X(Reward, 2)
ZENTU_DEFINE_ENUM(ADType, ZENTU_VALUES)
#undef ZENTU_VALUES

// What the game last asked a manager for.
#define ZENTU_VALUES(X) X(None, 0) X(Show, 1) X(Hide, 2)
ZENTU_DEFINE_ENUM(TriggerAdState, ZENTU_VALUES)
#undef ZENTU_VALUES

// A unit's state. OnNoAdLoaded is what a manager tells its caller when a show request finds no
// loaded unit, never a unit's own state; OnAdClick comes from the self-promotion panels only.
#define ZENTU_VALUES(X)                                                                                    \
  X(None, 0) X(OnNoAdLoaded, 1) X(OnAdLoading, 2) X(OnAdLoaded, 3) X(OnAdFailedToLoad, 4)                  \
  X(OnAdTimeOutLoad, 5) X(OnAdShow, 6) X(OnAdFailedShow, 7) X(OnAdOpening, 8) X(OnAdDidRecordImpression, 9) \
  X(OnPaidEvent, 10) X(OnAdClosed, 11) X(OnAdHided, 12) X(OnAdReward, 13) X(OnAdClick, 15)
ZENTU_DEFINE_ENUM(AdState, ZENTU_VALUES)
#undef ZENTU_VALUES

}  // namespace ZentuSDK::Ad
