/*
 * Fills the derived record's own fields from settings; m_ServiceLink copies m_Url_Privacy, so the
 * privacy field must stay declared ahead of it.
 */
#include "sdk/core/SDKConfigImp.h"

#include "engine/platform/Settings.h"

SDKConfigImp::SDKConfigImp()
    : m_Url_Privacy(engine::Settings::GetString("app.privacyUrl")),
      m_ServiceLink(m_Url_Privacy),
      m_r_Appid(engine::Settings::GetString("app.appId")),
      m_r_InterstitialAdID1(engine::Settings::GetString("app.interstitialAdId", ZentuSDK::Config::kTestInterstitialUnit)),
      m_r_RewardedAdID1(engine::Settings::GetString("app.rewardedAdId", ZentuSDK::Config::kTestRewardedUnit)) {}
