/*
 * Carries one ad unit through its requests, showings and outcomes. Network outcomes arrive on
 * another thread, so Listen queues each as a step for the main thread. A step logs, sends an
 * analytics event and calls its HandleOn method, which goes through SetState to the handler given
 * with the last request. A request that is not answered at once also starts a time-out routine,
 * which runs on AdMgr. Queued steps and that routine hold m_Alive weakly and do nothing once the
 * unit is gone.
 */
#include "sdk/ads/AdBase.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/core/Log.h"
#include "sdk/ads/AdMgr.h"
#include "sdk/core/EventType.h"
#include "sdk/tools/MainThreadQueue.h"

namespace ZentuSDK::Ad {
namespace {

using Analytics::Analytics;
using engine::Log;

constexpr size_t kEventMessageLimit = 20;

std::string KindText(Ad::ADType type) { return std::string(Name(type)); }

// The failure events name the kind by its first letter: the full name would not fit the limit.
std::string KindLetter(Ad::ADType type) { return KindText(type).substr(0, 1); }

}  // namespace

AdBase::AdBase(int32_t id, std::string adUnitId, bool isNpa, IAd* nextAd)
    : m_Id(id), m_AdUnitId(std::move(adUnitId)), m_IsNpa(isNpa), m_NextAd(nextAd) {
  // Outcomes are queued to the main thread; its dispatcher can only be made here, on it.
  Tools::MainThreadQueue::Instance();
}

// The routine belongs to AdMgr and would otherwise go on waiting after the unit is gone.
AdBase::~AdBase() { StopRequestTimeOut(); }

std::string AdBase::IdPart() const { return "Id_" + std::to_string(m_Id); }

void AdBase::UnitEvent(ZentuSDK::Analytics::EventPart what) const {
  // m_AdPos is the position of the last Show, so later events such as the closing still tell where
  // the ad was shown.
  Analytics::Event({EventType::AD, ADType(), what, IdPart(), m_AdPos}, {2, 3});
}

void AdBase::CreateAd() {
  Log::Info("AD: " + KindText(ADType()) + " CreateAd, Id:" + std::to_string(m_Id));
  UnitEvent(ZentuSDK::AdState::Create);
}

void AdBase::RequestAd(AdStateHandler aStateHandler) {
  Log::Info("AD_" + KindText(ADType()) + " RequestAd, Id:" + std::to_string(m_Id));
  UnitEvent(ZentuSDK::AdState::RequestAd);
  // Stored before anything is reported, because the calls below may reach the handler at once.
  m_AdStateHandler = std::move(aStateHandler);
  m_IsRequestAdComplete = false;
  // An ad already loaded answers within this call, with no network request and no time-out.
  if (IsLoaded()) {
    HandleOnAdLoaded();
    return;
  }
  // Reported before the request goes out, so that an answer given within RequestAd is not
  // overwritten by the loading state. Such an answer also sets m_IsRequestAdComplete, and the
  // time-out then ends without effect.
  HandleOnAdLoading();
  RequestAd();
  StartRequestTimeOut();
}

void AdBase::Show(const std::string& adPos) {
  Log::Info("AD: " + KindText(ADType()) + " Show, Id:" + std::to_string(m_Id));
  // Set before UnitEvent, which sends the position along.
  m_AdPos = adPos;
  UnitEvent(ZentuSDK::AdState::Show);
  HandleOnAdShow();
}

void AdBase::Hide() {
  Log::Info("AD: " + KindText(ADType()) + " Hide, Id:" + std::to_string(m_Id));
  UnitEvent(ZentuSDK::AdState::Hide);
  HandleOnAdHided();
}

engine::AdRequest AdBase::GetAdRequest() const {
  engine::AdRequest::Builder builder;
  if (m_IsNpa) {
    Log::Info("Ad Request Npa True");
    builder.AddExtra("npa", "1");
  } else {
    Log::Info("Ad Request Npa false");
  }
  return builder.Build();
}

std::optional<std::string> AdBase::EventString(std::optional<std::string> eventString) {
  if (!eventString) return eventString;
  // A message of 25 bytes is cut to 19, while one of exactly 20 stays whole.
  if (eventString->size() > kEventMessageLimit) eventString->resize(kEventMessageLimit - 1);
  std::ranges::replace(*eventString, '.', '_');
  return eventString;
}

// ------------------------------------------------------------------ state changes

void AdBase::SetState(Ad::AdState adState, std::optional<Ad::AdState> adLoadState) {
  // m_AdState follows each change, while m_AdLoadState moves only when a caller passes one, so
  // opening or closing an ad leaves the load state alone. Both are set before the handler runs, so
  // it reads the new values.
  m_AdState = adState;
  if (adLoadState) m_AdLoadState = *adLoadState;
  // The handler may request, show or hide units, never destroy one: units live as long as their
  // manager.
  if (m_AdStateHandler) m_AdStateHandler(adState, this);
}

void AdBase::HandleOnAdLoading() { SetState(Ad::AdState::OnAdLoading, Ad::AdState::OnAdLoading); }

void AdBase::HandleOnAdLoaded() {
  // Set before the handler runs: it may start a new request, which clears the flag, and setting it
  // afterwards would mark that new request as complete.
  m_IsRequestAdComplete = true;
  SetState(Ad::AdState::OnAdLoaded, Ad::AdState::OnAdLoaded);
}

void AdBase::HandleOnAdFailedToLoad() {
  m_IsRequestAdComplete = true;
  SetState(Ad::AdState::OnAdFailedToLoad, Ad::AdState::OnAdFailedToLoad);
}

void AdBase::HandleOnAdTimeOutToLoad() {
  // The load goes on: a late answer still counts.
  m_IsRequestAdComplete = true;
  // No load state is passed, so it stays as it was while the load is under way.
  SetState(Ad::AdState::OnAdTimeOutLoad);
}

void AdBase::HandleOnAdShow() {
  // A full-screen ad is used up once shown; a banner can be shown again.
  if (ADType() == Ad::ADType::Banner) {
    SetState(Ad::AdState::OnAdShow);
  } else {
    SetState(Ad::AdState::OnAdShow, Ad::AdState::OnAdShow);
  }
}

// A failed showing also marks the load as failed, so the load state no longer says that an ad is
// ready.
void AdBase::HandleOnAdFailedShow() { SetState(Ad::AdState::OnAdFailedShow, Ad::AdState::OnAdFailedToLoad); }
void AdBase::HandleOnAdOpening() { SetState(Ad::AdState::OnAdOpening); }
void AdBase::HandleOnAdDidRecordImpression() { SetState(Ad::AdState::OnAdDidRecordImpression); }
void AdBase::HandleOnPaidEvent() { SetState(Ad::AdState::OnPaidEvent); }
void AdBase::HandleOnAdHided() { SetState(Ad::AdState::OnAdHided); }
void AdBase::HandleOnAdReward() { SetState(Ad::AdState::OnAdReward); }
void AdBase::HandleOnAdClosed() { SetState(Ad::AdState::OnAdClosed); }

// ------------------------------------------------------------------ steps of outcomes

void AdBase::OnLoaded() {
  Log::Info("AD: " + KindText(ADType()) + " AdLoaded, Id:" + std::to_string(m_Id));
  UnitEvent(OnAdState::OnAdLoaded);
  HandleOnAdLoaded();
}

void AdBase::OnFailedToLoad(const std::optional<engine::AdError>& error) {
  // Steps queued by QueueStep bring no error; their event then ends at the unit's id, without code
  // and message.
  if (error) {
    // The banner's line has no space before "Id:".
    const char* idLabel = ADType() == Ad::ADType::Banner ? "Id:" : " Id:";
    Log::Info("AD: " + KindText(ADType()) + " AdFailedToLoad with message: " + error->message + idLabel +
              std::to_string(m_Id));
    Analytics::Event({EventType::AD, KindLetter(ADType()), "FL", IdPart(), std::to_string(error->code),
                      EventString(error->message)},
                     {2, 3, 4});
  } else {
    Analytics::Event({EventType::AD, KindLetter(ADType()), "FL", IdPart()}, {2});
  }
  HandleOnAdFailedToLoad();
}

void AdBase::OnOpening() {
  const std::string id = std::to_string(m_Id);
  switch (ADType()) {
    case Ad::ADType::Banner: Log::Info("AD: Banner AdOpened, Id:" + id); break;
    case Ad::ADType::Interstitial: Log::Info("AD: Interstitial AdOpening, Id:" + id); break;
    case Ad::ADType::Reward: Log::Info("AD: Reward AdOpening with message: Id:" + id); break;
  }
  UnitEvent(OnAdState::OnAdOpening);
  HandleOnAdOpening();
}

void AdBase::OnClosed() {
  Log::Info("AD: " + KindText(ADType()) + " AdClosed, Id:" + std::to_string(m_Id));
  UnitEvent(OnAdState::OnAdClosed);
  HandleOnAdClosed();
}

void AdBase::OnPaid() {
  Log::Info("AD: " + KindText(ADType()) + " PaidEvent, Id:" + std::to_string(m_Id));
  UnitEvent(OnAdState::OnPaidEvent);
  HandleOnPaidEvent();
}

void AdBase::OnFailedToShow(const std::optional<engine::AdError>& error) {
  if (error) {
    const std::string id = std::to_string(m_Id);
    if (ADType() == Ad::ADType::Reward) {
      Log::Info("AD: Reward AdFailedToShow with message: " + error->message + "Id:" + id);
    } else {
      Log::Info("AD: " + KindText(ADType()) + " FailedToShow, Id:" + id + ", Error: " + error->message);
    }
    // Unlike the event of a failed load, this one carries the code without the message, which goes
    // only to the log.
    Analytics::Event({EventType::AD, ADType(), OnAdState::OnAdFailedToShow, IdPart(), std::to_string(error->code)},
                     {2, 3});
  } else {
    Analytics::Event({EventType::AD, ADType(), OnAdState::OnAdFailedToShow, IdPart()}, {2});
  }
  HandleOnAdFailedShow();
}

void AdBase::OnImpression() {
  Log::Info("AD: " + KindText(ADType()) + " AdDidRecordImpression, Id:" + std::to_string(m_Id));
  UnitEvent(OnAdState::OnAdDidRecordImpression);
  HandleOnAdDidRecordImpression();
}

void AdBase::OnUserEarnedReward() {
  Log::Info("AD: " + KindText(ADType()) + " UserEarnedReward, Id:" + std::to_string(m_Id));
  UnitEvent(OnAdState::OnUserEarnedReward);
  HandleOnAdReward();
}

void AdBase::OnMainThread(std::function<void(AdBase&)> step) {
  // The token is tested when the step runs, not when it is queued, so a unit destroyed in between
  // is skipped. Units must be destroyed on the main thread, or one could go between the test and
  // the step.
  Tools::MainThreadQueue::executeInUpdate(
      [alive = std::weak_ptr(m_Alive), self = this, step = std::move(step)] {
        if (!alive.expired()) step(*self);
      });
}

// For outcomes that come without data of their own, such as those of PanelSteps.
void AdBase::QueueStep(Step step) {
  OnMainThread([step](AdBase& ad) {
    switch (step) {
      case Step::Loaded: return ad.OnLoaded();
      case Step::FailedToLoad: return ad.OnFailedToLoad(std::nullopt);
      case Step::Opening: return ad.OnOpening();
      case Step::Closed: return ad.OnClosed();
      case Step::Impression: return ad.OnImpression();
      case Step::Reward: return ad.OnUserEarnedReward();
    }
  });
}

std::function<void(Ad::AdState)> AdBase::PanelSteps(std::vector<std::pair<Ad::AdState, Step>> steps) {
  // The returned function may outlive the unit, so it tests the token before it touches the unit.
  // A state without a pair is ignored, and one with two pairs queues both in list order: closed to
  // Reward, then closed to Closed, queues the reward first.
  return [alive = std::weak_ptr(m_Alive), this, steps = std::move(steps)](Ad::AdState state) {
    if (alive.expired()) return;
    for (const auto& [panelState, step] : steps) {
      if (panelState == state) QueueStep(step);
    }
  };
}

// The listeners hold a plain pointer to the unit and reach the token only through it, so the
// events must not fire after the unit is gone.
void AdBase::Listen(engine::AdEvents& events, NetworkCallbacks callbacks) {
  // Listeners run on the network's thread: they only queue.
  events.loaded.AddListener([this] { OnMainThread([](AdBase& ad) { ad.OnLoaded(); }); });
  events.failedToLoad.AddListener([this](const engine::AdError& error) {
    // The error is copied into the step, as the reference may no longer be valid when the step
    // runs.
    OnMainThread([error](AdBase& ad) { ad.OnFailedToLoad(error); });
  });
  events.opening.AddListener([this] { OnMainThread([](AdBase& ad) { ad.OnOpening(); }); });
  events.closed.AddListener([this] { OnMainThread([](AdBase& ad) { ad.OnClosed(); }); });
  events.paid.AddListener([this](const engine::AdValue&) { OnMainThread([](AdBase& ad) { ad.OnPaid(); }); });
  // Failed showings and impressions are switched on together; a unit that asks for neither gets no
  // such steps from here.
  if (callbacks.showFailures) {
    events.failedToShow.AddListener([this](const engine::AdError& error) {
      OnMainThread([error](AdBase& ad) { ad.OnFailedToShow(error); });
    });
    events.impressionRecorded.AddListener([this] { OnMainThread([](AdBase& ad) { ad.OnImpression(); }); });
  }
  if (callbacks.reward) {
    events.userEarnedReward.AddListener([this](const engine::AdReward&) {
      OnMainThread([](AdBase& ad) { ad.OnUserEarnedReward(); });
    });
  }
}

// On null the failure is already queued, so the caller only has to return. It takes the same path
// as a network's answer.
engine::AdNetwork* AdBase::Network() {
  engine::AdNetwork* network = engine::AdNetwork::Current();
  if (!network) {
    static std::atomic<bool> said{false};
    // exchange gives back the former value, so the warning appears once for all units, even if two
    // threads get here together.
    if (!said.exchange(true)) Log::Warning("AD: no ad network client runs: network units fail every request");
    OnMainThread([](AdBase& ad) { ad.OnFailedToLoad(engine::AdError{0, "No ad network client runs."}); });
  }
  return network;
}

// ------------------------------------------------------------------ request time-out

void AdBase::StartRequestTimeOut() {
  // A unit has one time-out at most; one left from an earlier request would otherwise cut the new
  // request short.
  StopRequestTimeOut();
  AdMgr& host = AdMgr::Instance();
  m_TimeOutHost = &host;
  m_RequestTimeOut = host.StartRoutine(RequestTimeOut(m_Alive, this));
}

void AdBase::StopRequestTimeOut() {
  // The host is null when it is gone, and its routines with it; 0 means that no time-out is
  // running.
  if (engine::Component* host = m_TimeOutHost.get(); host && m_RequestTimeOut) host->StopRoutine(m_RequestTimeOut);
  m_RequestTimeOut = 0;
}

engine::Routine AdBase::RequestTimeOut(std::weak_ptr<const bool> alive, AdBase* self) {
  // Counts real time, so a paused or slowed game does not stretch the wait.
  co_await engine::WaitForSecondsRealtime{kRequestTimeOutSeconds};
  // The token must be tested first, since self may be read only while the unit lives.
  if (alive.expired() || self->m_IsRequestAdComplete) co_return;
  // Cleared before the handler is called: a new request from there first stops the old time-out,
  // which would be the very routine now running.
  self->m_RequestTimeOut = 0;
  Log::Info("AD: Request Time Out, ADType: " + KindText(self->ADType()));
  self->UnitEvent(ZentuSDK::AdState::RequestAdTimeOut);
  self->HandleOnAdTimeOutToLoad();
}

}  // namespace ZentuSDK::Ad
