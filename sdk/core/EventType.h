#pragma once

#include "sdk/core/EnumNames.h"

// The SDK's event vocabulary: every analytics event name is joined from these value names (first
// an EventType, then values of the matching enum or free texts).
namespace ZentuSDK {

#define ZENTU_VALUES(X) X(InitSDK, 0) X(AD, 1) X(Firebase, 3) X(SelfAds, 4) X(FireMgr, 5) X(HttpDownload, 6) X(Other, 7)
ZENTU_DEFINE_ENUM(EventType, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) \
  X(All, 0) X(InitAppConfig, 1) X(InitSelfAds, 2) X(InitFirebase, 3) X(InitADMgr, 5) X(InitSDKFirst, 6)
ZENTU_DEFINE_ENUM(InitSDKEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(Success, 0) X(Failed, 1) X(TimeOut, 2) X(ConfigFileIsNull, 3)
ZENTU_DEFINE_ENUM(Result, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(Download, 0) X(ShareOther, 1) X(Rate, 2)
ZENTU_DEFINE_ENUM(OtherEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(Success, 0) X(Failed, 1)
ZENTU_DEFINE_ENUM(HttpDownloadEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(ReadFile, 0) X(SaveFile, 1)
ZENTU_DEFINE_ENUM(FireMgrEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X)                                                                                 \
  X(ShowSelfAd, 0) X(ShowMoreSelfAd, 1) X(UpdateRemoteSelfAdsXMLData, 2) X(GetSelfAdsXMLDataVersion, 3) \
  X(ParsingXMLData, 4) X(DownloadRemoteData, 5) X(ShowSelfAdReward, 6) X(ShowSelfFullAd, 7)             \
  X(ShowSelfFullCenterAd, 8) X(ShowBannerSelfAdCanvas, 9) X(ShowSelfAdBanner, 10) X(ShowSelfAdIcon, 11)  \
  X(Click, 12)
ZENTU_DEFINE_ENUM(SelfAdsEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

#define ZENTU_VALUES(X) X(FetchData, 0) X(GetValue, 1) X(FetchComplete, 2)
ZENTU_DEFINE_ENUM(FirebaseEnum, ZENTU_VALUES)
#undef ZENTU_VALUES

// What the ad manager and its units did (third part of their events); the unit state enum is
// ZentuSDK::Ad::AdState.
#define ZENTU_VALUES(X)                                                                             \
  X(Create, 0) X(RequestAd, 1) X(TriggerShow, 2) X(Show, 3) X(Hide, 4) X(RequestAdTimeOut, 5)       \
  X(CanRequestAd, 6) X(LoadAds, 7) X(Locate, 8) X(IsEUAccpetPAds, 9)
ZENTU_DEFINE_ENUM(AdState, ZENTU_VALUES)
#undef ZENTU_VALUES

// The ad network's callbacks (third part of their events).
#define ZENTU_VALUES(X)                                                                                   \
  X(OnAdLoaded, 0) X(OnAdFailedToLoad, 1) X(OnAdOpening, 2) X(OnAdClosed, 3) X(OnPaidEvent, 4)            \
  X(OnAdFailedToShow, 5) X(OnAdDidRecordImpression, 6) X(OnUserEarnedReward, 7) X(OnAdClick, 8)
ZENTU_DEFINE_ENUM(OnAdState, ZENTU_VALUES)
#undef ZENTU_VALUES

}  // namespace ZentuSDK
