/*
 * Shows interstitials under a loading overlay and a cool-down, and gives control back to the game
 * through a continuation. ShowInterstitial either runs the continuation at once, during the
 * cool-down, or stores it, opens an episode and calls ShowAd. The states then arrive in
 * AdStateHandlerInterstitial, where the first one that ends the episode hides the overlay and runs
 * the continuation.
 */
#include "sdk/ads/InterstitialManager.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "sdk/ads/Interstitial.h"
#include "sdk/ads/InterstitialCenter.h"
#include "sdk/ads/SdkLoading.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Ad {
namespace {

using Analytics::Analytics;
using Config::SDKConfig;
using engine::Log;

constexpr float kOverlayTipSeconds = 5.0f;

}  // namespace

InterstitialManager::InterstitialManager(bool isLoadedShow, bool isLoadAdAtClose, bool isNpa)
    : AdManagerBase(isLoadedShow, isLoadAdAtClose) {
  const SDKConfig& config = SDKConfig::Instance();
  std::vector<std::unique_ptr<IAd>> list;
  // The lambdas ignore size and position, so the empty size and Top have no effect on these units.
  CreateAds(list, {config.InterstitialAdID1(), config.InterstitialAdID2(), config.InterstitialAdID3()}, {},
            engine::AdPosition::Top, [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize, engine::AdPosition) {
              return std::make_unique<Interstitial>(id, adUnitId, isNpa);
            });
  CreateAds(list, {config.SelfAds_InterstitialAdID()}, {}, engine::AdPosition::Top,
            [isNpa](int32_t id, const std::string& adUnitId, engine::AdSize, engine::AdPosition) {
              return std::make_unique<SelfAds::InterstitialCenter>(id, adUnitId, isNpa);
            });
  AddAds(std::move(list));
}

float InterstitialManager::CoolDownLeft() const {
  if (SDKConfig::Instance().IsTest()) return 0.0f;
  // With 10 seconds and a show at 100 s, 6 are left at 104 s; at 112 s the difference is -2 and
  // the result is 0.
  return std::max(0.0f, ShowInterstitialCDTime - (RealtimeSinceStartup() - m_PreShowInterstitialTime));
}

void InterstitialManager::ShowInterstitial(const std::string& adPos, std::function<void()> showNextAction,
                                           bool isNoFillShowSelfAd) {
  Analytics::Event({EventType::AD, Ad::ADType::Interstitial, ZentuSDK::AdState::TriggerShow, adPos}, {2});
  Log::Info("AD: RealtimeSinceStartup: " + engine::ShortestText(RealtimeSinceStartup()));
  if (CoolDownLeft() > 0.0f) {
    const std::string coolDown = engine::ShortestText(ShowInterstitialCDTime);
    Log::Info("AD: ShowInterstitial at CD time " + coolDown);
    Analytics::Event({EventType::AD, Ad::ADType::Interstitial, ZentuSDK::AdState::Show, "AtCDtime_" + coolDown, adPos},
                     {3});
    // The game goes on at once; the stored continuation and the open flag of an earlier request
    // are left alone.
    if (showNextAction) showNextAction();
    return;
  }
  // Both are set before ShowAd, so a state reported from inside that call already finds the
  // episode open and its continuation in place.
  m_ShowNextAction = std::move(showNextAction);
  m_IsEpisodeOpen = true;
  SdkLoading::Show(std::nullopt, kOverlayTipSeconds, nullptr);
  ShowAd([this](Ad::AdState adState, IAd* ad) { AdStateHandlerInterstitial(adState, ad); }, adPos, isNoFillShowSelfAd);
  if (!isNoFillShowSelfAd || m_CurShowedAd) return;
  // The studio's centre interstitial stands in, whatever its load state.
  if (IAd* center = GetSelfAdsAd(SDKConfig::Instance().SelfAds_InterstitialAdID())) ShowUnit(*center, "");
}

void InterstitialManager::AdStateHandlerInterstitial(Ad::AdState adState, IAd*) {
  switch (adState) {
    case Ad::AdState::OnNoAdLoaded:
    case Ad::AdState::OnAdFailedToLoad:
    case Ad::AdState::OnAdFailedShow:
    case Ad::AdState::OnAdOpening:
    case Ad::AdState::OnAdDidRecordImpression:
    case Ad::AdState::OnAdClosed:
      // Only the first of them ends the show; a later reload's failure is no business of the
      // overlay, which may be up for another ad by then.
      if (!std::exchange(m_IsEpisodeOpen, false)) break;
      // The overlay goes before the continuation runs: the continuation may ask for another show,
      // whose overlay a later Hide would take down.
      SdkLoading::Hide();
      // The member is emptied before the call, so a continuation stored by a show request made
      // inside next() is kept.
      if (auto next = std::exchange(m_ShowNextAction, nullptr)) next();
      break;
    // The cool-down counts from the moment a unit reports its show, so a request that shows
    // nothing does not start it.
    case Ad::AdState::OnAdShow: m_PreShowInterstitialTime = RealtimeSinceStartup(); break;
    default: break;
  }
}

}  // namespace ZentuSDK::Ad
