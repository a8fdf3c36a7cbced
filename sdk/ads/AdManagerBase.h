#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/AdNetworkTypes.h"
#include "sdk/ads/IAdManager.h"
#include "sdk/core/SDKConfig.h"

namespace ZentuSDK::Ad {

// The chain walk every kind shares. A request starts at the head of the chain; a unit that fails or
// times out passes it to the next one; the self-promotion unit at the end always fills. A show
// takes the first loaded unit, or tells the caller OnNoAdLoaded and requests the chain. Every unit
// state goes through AdStateHandler and then to the handler of the latest show.
class AdManagerBase : public IAdManager {
 public:
  // Makes a unit of the manager's kind.
  using NewAd = std::function<std::unique_ptr<IAd>()>;
  using NewAd2 = std::function<std::unique_ptr<IAd>(int32_t id, const std::string& adUnitId, engine::AdSize adSize,
                                                    engine::AdPosition adPosition)>;
  using AdUnitIds = std::vector<Config::AdUnitId>;

  // A close earlier than any: the first show of a cool-down is never refused.
  static constexpr float kLongAgo = std::numeric_limits<float>::lowest();

  AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose);

  const std::vector<std::unique_ptr<IAd>>& AdList() const override { return m_AdList; }
  IAd* CurShowedAd() const override { return m_CurShowedAd; }
  // Sends "AD_<kind>_CanRequestAd_True/False" and logs it.
  bool IsCanRequestAd() override;
  Ad::TriggerAdState TriggerAdState() const override { return m_TriggerAdState; }
  bool IsLoadedShow() const override { return m_IsLoadedShow; }
  const std::string& ADPos() const override { return m_ADPos; }
  bool IsLoaded() const override;
  float LastCloseAdTime() const override { return m_LastCloseAdTime; }
  bool IsLoadAdAtClose() const override { return m_IsLoadAdAtClose; }
  void SetNpa(bool isNpa) override;
  void AddAd(std::unique_ptr<IAd> ad) override;
  // Requests the chain head unless a unit is loading or loaded.
  void RequestAd() override;
  void ShowAd(Ad::AdStateHandler adStateHandler, const std::string& adPos, bool isNoFillShowSelfAd) override;
  void HideAd() override;

  // The chain head; null for an empty chain.
  IAd* FirstAd() const;
  void AddAds(std::vector<std::unique_ptr<IAd>> adList);
  // Requests one unit (none: nothing is requested).
  void RequestAd(IAd* ad);
  // The first unit of that unit id; null when none.
  IAd* GetSelfAdsAd(const Config::AdUnitId& adUnitId) const;

  // `newAd()` for an id that is there and not empty; else none.
  static std::unique_ptr<IAd> CreateAd(const Config::AdUnitId& adId, const NewAd& newAd);
  // Units for the ids that are there, appended to `adList` in order, their Ids their places in it,
  // every unit of the list linked to the one after it.
  static void CreateAds(std::vector<std::unique_ptr<IAd>>& adList, const AdUnitIds& strIds, engine::AdSize adSize,
                        engine::AdPosition adPosition, const NewAd2& newAd2);

  // Given to every unit's request.
  void AdStateHandler(Ad::AdState adState, IAd* ad);

 protected:
  // What every unit of the chain reports to: AdStateHandler.
  Ad::AdStateHandler UnitHandler();
  // Takes `ad` as the shown unit: hides the one shown before when it is another, then shows it.
  void ShowUnit(IAd& ad, const std::string& adPos);

  std::vector<std::unique_ptr<IAd>> m_AdList;
  IAd* m_CurShowedAd = nullptr;
  bool m_IsLoadedShow;
  Ad::AdStateHandler m_AdStateHandler;
  Ad::TriggerAdState m_TriggerAdState = Ad::TriggerAdState::Show;
  std::string m_ADPos = "None";
  float m_LastCloseAdTime = kLongAgo;
  bool m_IsLoadAdAtClose;
};

// Real seconds since the app started, as the managers' clocks count them.
float RealtimeSinceStartup();

}  // namespace ZentuSDK::Ad
