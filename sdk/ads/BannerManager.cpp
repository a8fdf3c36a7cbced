/*
 * Builds the two banner chains and shows them. Both managers differ only in the three network ids
 * they pass to the shared base, whose constructor appends the studio's banner last and hands the
 * finished list to AddAds. ShowBanner shows a unit through ShowAd, then looks at which one came
 * up: if it is the studio's, the chain is requested again, limited by a cool-down.
 */
#include "sdk/ads/BannerManager.h"

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "sdk/ads/Banner.h"
#include "sdk/ads/SelfAdsBanner.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Ad {
namespace {

using Analytics::Analytics;
using Config::SDKConfig;
using engine::Log;

}  // namespace

BannerManagerBase::BannerManagerBase(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition,
                                     bool isLoadAdAtClose, bool isNpa, const AdUnitIds& networkIds)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
  // The order of the two CreateAds calls is the order of the chain: the network units must come
  // first, or the studio's banner would be asked before them.
  std::vector<std::unique_ptr<IAd>> list;
  CreateAds(list, networkIds, bannerSize, bannerPosition,
            [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize size, engine::AdPosition position) {
              return std::make_unique<Banner>(id, adUnitId, size, position, isNpa);
            });
  CreateAds(list, {SDKConfig::Instance().SelfAds_BannerID()}, bannerSize, bannerPosition,
            [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize size, engine::AdPosition position) {
              return std::make_unique<SelfAds::Banner>(id, adUnitId, size, position, isNpa);
            });
  AddAds(std::move(list));
}

void BannerManagerBase::ShowBanner(const std::string& adPos) {
  Analytics::Event({EventType::AD, Ad::ADType::Banner, ZentuSDK::AdState::TriggerShow, adPos}, {2});
  Log::Info("AD: Banner, RealtimeSinceStartup: " + engine::ShortestText(RealtimeSinceStartup()));
  ShowAd(nullptr, adPos, true);

  const Config::AdUnitId selfBanner = SDKConfig::Instance().SelfAds_BannerID();
  // Checked after ShowAd, so it judges the unit that is up now. Without a configured studio id
  // there is nothing to compare with, and no reload is asked for here.
  if (!m_CurShowedAd || !selfBanner || m_CurShowedAd->AdUnitId() != *selfBanner) return;
  const float now = RealtimeSinceStartup();
  // With the default 30 seconds, a reload at 100 s blocks one at 120 s (20 < 30) and allows one at
  // 130 s. Only a reload moves the time stamp, so frequent shows do not push the next one back.
  if (now - m_PreLoadBannerTime >= LoadBannerCDTime) {
    m_PreLoadBannerTime = now;
    Log::Info("AD: Banner, RequestAd Reason Showed Banner Is Self Ad");
    Analytics::Event({EventType::AD, Ad::ADType::Banner, ZentuSDK::AdState::RequestAd, "ReasonSelfAds", adPos}, {3});
    // Starts at the head, so the network units get their chance before the studio's banner.
    RequestAd(FirstAd());
  } else {
    const std::string coolDown = engine::ShortestText(LoadBannerCDTime);
    Log::Info("AD: Banner, LoadBanner at CD time " + coolDown);
    Analytics::Event({EventType::AD, Ad::ADType::Banner, ZentuSDK::AdState::RequestAd, "AtCDtime_" + coolDown, adPos},
                     {3});
  }
}

BannerManager::BannerManager(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition,
                             bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, bannerSize, bannerPosition, isLoadAdAtClose, isNpa,
                        {SDKConfig::Instance().BannerID1(), SDKConfig::Instance().BannerID2(),
                         SDKConfig::Instance().BannerID3()}) {}

BannerManager2::BannerManager2(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition,
                               bool isLoadAdAtClose, bool isNpa)
    : BannerManagerBase(isLoadedShow, bannerSize, bannerPosition, isLoadAdAtClose, isNpa,
                        {SDKConfig::Instance().BannerID2_1(), SDKConfig::Instance().BannerID2_2(),
                         SDKConfig::Instance().BannerID2_3()}) {}

}  // namespace ZentuSDK::Ad
