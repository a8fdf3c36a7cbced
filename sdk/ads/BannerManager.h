#pragma once

#include <string>

#include "sdk/ads/AdManagerBase.h"

namespace ZentuSDK::Ad {

// A banner chain: network banners at one size and place, then the studio's own banner. While the
// studio's banner is up, each show asks the network again, at most once every LoadBannerCDTime
// seconds, so that a network banner that loads takes its place.
class BannerManagerBase : public AdManagerBase {
 public:
  Ad::ADType ADType() const override { return m_ADType; }

  void ShowBanner(const std::string& adPos);

  float m_PreLoadBannerTime = kLongAgo;
  float LoadBannerCDTime = 30.0f;

 protected:
  BannerManagerBase(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition,
                    bool isLoadAdAtClose, bool isNpa, const AdUnitIds& networkIds);

 private:
  Ad::ADType m_ADType = Ad::ADType::Banner;
};

// The first banner chain: BannerID1, BannerID2, BannerID3, then the studio's banner.
class BannerManager final : public BannerManagerBase {
 public:
  BannerManager(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition, bool isLoadAdAtClose,
                bool isNpa);
};

// The second banner chain: BannerID2_1, BannerID2_2, BannerID2_3, then the studio's banner.
class BannerManager2 final : public BannerManagerBase {
 public:
  BannerManager2(bool isLoadedShow, engine::AdSize bannerSize, engine::AdPosition bannerPosition, bool isLoadAdAtClose,
                 bool isNpa);
};

}  // namespace ZentuSDK::Ad
