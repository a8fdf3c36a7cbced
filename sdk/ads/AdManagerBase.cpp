/*
 * Keeps an ordered chain of ad units and steers it by what they report back. ShowAd and HideAd
 * record what the caller wants (position, trigger) and act on units already loaded; AdStateHandler
 * applies the same wish when a unit loads later, and moves a request along the chain when one
 * fails. m_AdList owns the units, while the NextAd links and m_CurShowedAd are bare pointers into
 * it, so a unit must not leave the list while something still points to it.
 */
#include "sdk/ads/AdManagerBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Ad {
namespace {

using Analytics::Analytics;
using engine::Log;

std::string Should(ZentuSDK::AdState step) { return "Should_" + std::string(Name(step)); }

bool LoadingOrLoaded(const IAd& ad) {
  return ad.AdLoadState() == Ad::AdState::OnAdLoading || ad.AdLoadState() == Ad::AdState::OnAdLoaded;
}

}  // namespace

float RealtimeSinceStartup() { return static_cast<float>(engine::Time::RealtimeSinceStartup()); }

AdManagerBase::AdManagerBase(bool isLoadedShow, bool isLoadAdAtClose)
    : m_IsLoadedShow(isLoadedShow), m_IsLoadAdAtClose(isLoadAdAtClose) {}

bool AdManagerBase::IsCanRequestAd() {
  // An empty chain gives true, as none_of finds nothing to object to; RequestAd then passes on a
  // null head and no unit is requested.
  const bool can = std::none_of(m_AdList.begin(), m_AdList.end(), [](const auto& ad) { return LoadingOrLoaded(*ad); });
  Analytics::Event({EventType::AD, ADType(), ZentuSDK::AdState::CanRequestAd, Log::Bool(can)});
  // The separator is a full-width comma.
  Log::Info(std::string("AD: IsCanRequestAd: ") + Log::Bool(can) + "，ADType: " + std::string(Name(ADType())));
  return can;
}

bool AdManagerBase::IsLoaded() const {
  return std::any_of(m_AdList.begin(), m_AdList.end(),
                     [](const auto& ad) { return ad->AdLoadState() == Ad::AdState::OnAdLoaded; });
}

void AdManagerBase::SetNpa(bool isNpa) {
  for (const auto& ad : m_AdList) ad->IsNpa(isNpa);
}

IAd* AdManagerBase::FirstAd() const { return m_AdList.empty() ? nullptr : m_AdList.front().get(); }

void AdManagerBase::AddAd(std::unique_ptr<IAd> ad) {
  ad->SetAdStateHandler(UnitHandler());
  // Only a tail without a successor is linked, so a link set beforehand stays. The pointer is
  // taken before the move below and remains good, because moving a unique_ptr leaves the unit
  // where it is.
  if (!m_AdList.empty() && !m_AdList.back()->NextAd()) m_AdList.back()->NextAd(ad.get());
  m_AdList.push_back(std::move(ad));
}

void AdManagerBase::AddAds(std::vector<std::unique_ptr<IAd>> adList) {
  for (auto& ad : adList) AddAd(std::move(ad));
}

std::unique_ptr<IAd> AdManagerBase::CreateAd(const Config::AdUnitId& adId, const NewAd& newAd) {
  if (!newAd || !adId || adId->empty()) return nullptr;
  return newAd();
}

void AdManagerBase::CreateAds(std::vector<std::unique_ptr<IAd>>& adList, const AdUnitIds& strIds, engine::AdSize adSize,
                              engine::AdPosition adPosition, const NewAd2& newAd2) {
  for (const Config::AdUnitId& id : strIds) {
    // Skipped ids never enter the list, so the Ids have no gaps: starting from an empty list, the
    // ids "a", none, "b" become units 0 and 1.
    const auto chainId = static_cast<int32_t>(adList.size());
    std::unique_ptr<IAd> ad = CreateAd(id, [&] { return newAd2(chainId, *id, adSize, adPosition); });
    if (!ad) continue;
    Log::Info("AD: " + std::string(Name(ad->ADType())) + ", AdId:" + std::to_string(chainId) + ", AdUnitId: " + *id);
    adList.push_back(std::move(ad));
  }
  // The bound i + 1 < size keeps an empty list out of the loop; size() - 1 would wrap round to a
  // huge unsigned number.
  for (size_t i = 0; i + 1 < adList.size(); ++i) adList[i]->NextAd(adList[i + 1].get());
}

IAd* AdManagerBase::GetSelfAdsAd(const Config::AdUnitId& adUnitId) const {
  if (!adUnitId) return nullptr;
  const auto it = std::find_if(m_AdList.begin(), m_AdList.end(), [&](const auto& ad) { return ad->AdUnitId() == *adUnitId; });
  return it == m_AdList.end() ? nullptr : it->get();
}

void AdManagerBase::RequestAd() {
  if (IsCanRequestAd()) RequestAd(FirstAd());
}

void AdManagerBase::RequestAd(IAd* ad) {
  Log::Info("AD: RequestAd, ADType: " + std::string(Name(ADType())));
  Analytics::Event({EventType::AD, ADType(), Should(ZentuSDK::AdState::RequestAd), m_ADPos}, {2});
  if (ad) ad->RequestAd(UnitHandler());
}

Ad::AdStateHandler AdManagerBase::UnitHandler() {
  return [this](Ad::AdState adState, IAd* unit) { AdStateHandler(adState, unit); };
}

void AdManagerBase::ShowUnit(IAd& ad, const std::string& adPos) {
  if (m_CurShowedAd && m_CurShowedAd != &ad) m_CurShowedAd->Hide();
  // Set before Show, so that a state reported from within Show already finds the new unit as the
  // shown one.
  m_CurShowedAd = &ad;
  ad.Show(adPos);
}

void AdManagerBase::ShowAd(Ad::AdStateHandler adStateHandler, const std::string& adPos, bool isNoFillShowSelfAd) {
  Analytics::Event({EventType::AD, ADType(), Should(ZentuSDK::AdState::Show), adPos}, {2});
  Log::Info("AD: ShowAd, ADType: " + std::string(Name(ADType())));
  m_ADPos = adPos;
  m_AdStateHandler = std::move(adStateHandler);
  if (ADType() == Ad::ADType::Banner) m_IsLoadedShow = true;
  // Recorded before the search, so that the request made when nothing is loaded can still finish
  // the show: once a unit loads, AdStateHandler shows it at m_ADPos, provided m_IsLoadedShow is
  // set.
  m_TriggerAdState = Ad::TriggerAdState::Show;

  const Config::AdUnitId selfInterstitial = Config::SDKConfig::Instance().SelfAds_InterstitialAdID();
  for (const auto& ad : m_AdList) {
    if (ad->AdLoadState() != Ad::AdState::OnAdLoaded) continue;
    // Without a configured self-promotion interstitial id no unit is passed over, whatever the
    // caller's flag says.
    if (!isNoFillShowSelfAd && selfInterstitial && ad->AdUnitId() == *selfInterstitial) continue;
    ShowUnit(*ad, m_ADPos);
    return;
  }
  m_CurShowedAd = nullptr;
  Log::Info("AD: Cur Show Ad is Null And Request Ad, ADType: " + std::string(Name(ADType())));
  if (m_AdStateHandler) m_AdStateHandler(Ad::AdState::OnNoAdLoaded, nullptr);
  RequestAd();
}

void AdManagerBase::HideAd() {
  Log::Info("AD: HideAd, ADType: " + std::string(Name(ADType())));
  Analytics::Event({EventType::AD, ADType(), Should(ZentuSDK::AdState::Hide), m_ADPos}, {2});
  // Stays in force until the next ShowAd: a unit that finishes loading meanwhile is hidden, not
  // shown.
  m_TriggerAdState = Ad::TriggerAdState::Hide;
  if (IAd* shown = std::exchange(m_CurShowedAd, nullptr)) shown->Hide();
}

// `ad` must not be null, since its Id is read first; ShowAd therefore gives OnNoAdLoaded, which
// has no unit, straight to the caller's handler.
void AdManagerBase::AdStateHandler(Ad::AdState adState, IAd* ad) {
  const std::string kind(Name(ADType()));
  const std::string id = std::to_string(ad->Id());
  Log::Info("AD: Ad State Handler, Ad Id: " + id + ", adState:" + std::string(Name(adState)) + ", ADType: " + kind);
  switch (adState) {
    case Ad::AdState::OnAdFailedToLoad:
    case Ad::AdState::OnAdTimeOutLoad:
      ad->Hide();
      if (IAd* next = ad->NextAd()) {
        Log::Info("AD: RequestAd Next Ad, Next Ad Id: " + std::to_string(next->Id()) + ", ADType: " + kind);
        if (!LoadingOrLoaded(*next)) RequestAd(next);
      } else {
        Log::Info("AD: + RequestAd Next Ad Is Null, Ad Id: " + id + ", ADType: " + kind);
      }
      break;
    case Ad::AdState::OnAdLoaded:
      Log::Info("AD: AdLoaded and Show or Hide, Ad Id: " + id + ", ADType: " + kind);
      // The trigger starts as Show, so until the first HideAd m_IsLoadedShow alone decides.
      if (m_IsLoadedShow && m_TriggerAdState == Ad::TriggerAdState::Show) {
        ShowUnit(*ad, m_ADPos);
      } else {
        ad->Hide();
      }
      break;
    case Ad::AdState::OnAdClosed:
      if (!m_IsLoadAdAtClose) break;
      Log::Info("AD: AdClosed and Request First Ad, Ad Id: " + id + ", ADType: " + kind);
      m_LastCloseAdTime = RealtimeSinceStartup();
      RequestAd(FirstAd());
      break;
    default: break;
  }
  if (m_AdStateHandler) m_AdStateHandler(adState, ad);
}

}  // namespace ZentuSDK::Ad
