/*
 * Two components each make a single ads call when they start.
 */
#include "game/ads/AdsBench.h"

#include "promo/AdsIds.h"
#include "sdk/selfads/SelfAdsMgr.h"

void Test::Start() { AdsIds::Init(); }

void TestSelfAds::Start() { ZentuSDK::SelfAds::SelfAdsMgr::Instance().ShowMoreSelfAd(true, 10.0f); }
