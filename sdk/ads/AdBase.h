#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/AdNetwork.h"
#include "sdk/ads/IAd.h"
#include "sdk/core/Analytics.h"

namespace ZentuSDK::Ad {

// What every unit shares: its two state values, a 30-second request time-out (a routine on the ad
// manager's object, so that plain unit objects can wait), a log line and an analytics event for
// every step, and every state change passed to the manager's handler. The kinds add their own load
// and show. Outcomes that come from elsewhere (network callbacks on the network's thread,
// self-promotion fills and panels) are queued onto the main thread's next update before they touch
// the unit; those still queued when the unit goes come to nothing.
class AdBase : public IAd {
 public:
  static constexpr float kRequestTimeOutSeconds = 30.0f;

  AdBase(int32_t id, std::string adUnitId, bool isNpa, IAd* nextAd = nullptr);
  ~AdBase() override;

  int32_t Id() const override { return m_Id; }
  const std::string& AdUnitId() const override { return m_AdUnitId; }
  bool IsNpa() const override { return m_IsNpa; }
  void IsNpa(bool isNpa) override { m_IsNpa = isNpa; }
  IAd* NextAd() const override { return m_NextAd; }
  void NextAd(IAd* nextAd) override { m_NextAd = nextAd; }
  Ad::AdState AdState() const override { return m_AdState; }
  void AdState(Ad::AdState adState) override { m_AdState = adState; }
  Ad::AdState AdLoadState() const override { return m_AdLoadState; }
  void AdLoadState(Ad::AdState adLoadState) override { m_AdLoadState = adLoadState; }
  const std::string& AdPos() const override { return m_AdPos; }

  // Starts a request: a unit that still holds a loaded ad reports it loaded at once; otherwise it
  // loads and arms the time-out, which replaces the one of an earlier request.
  void RequestAd(AdStateHandler aStateHandler) override;
  void SetAdStateHandler(AdStateHandler aStateHandler) override { m_AdStateHandler = std::move(aStateHandler); }
  void Show(const std::string& adPos) override;
  void Hide() override;

  // The network request: with IsNpa it carries the extra "npa" = "1".
  engine::AdRequest GetAdRequest() const;
  // A network error message as an event part: more than 20 characters keep their first 19, then
  // every "." becomes "_".
  static std::optional<std::string> EventString(std::optional<std::string> eventString);

 protected:
  // Logs and reports the making of the unit's ad; the kinds make their network objects.
  virtual void CreateAd();
  // The kind's own load.
  virtual void RequestAd() = 0;

  void HandleOnAdLoading();
  void HandleOnAdLoaded();
  void HandleOnAdFailedToLoad();
  void HandleOnAdTimeOutToLoad();
  void HandleOnAdShow();
  void HandleOnAdFailedShow();
  void HandleOnAdOpening();
  void HandleOnAdDidRecordImpression();
  void HandleOnPaidEvent();
  void HandleOnAdHided();
  void HandleOnAdReward();
  void HandleOnAdClosed();

  // The steps of a network callback or a self-promotion outcome, on the main thread: the log line,
  // the event and the state change. A failure without an error (a self-promotion unit's) logs
  // nothing and sends the short event.
  void OnLoaded();
  void OnFailedToLoad(const std::optional<engine::AdError>& error);
  void OnOpening();
  void OnClosed();
  void OnPaid();
  void OnFailedToShow(const std::optional<engine::AdError>& error);
  void OnImpression();
  void OnUserEarnedReward();

  // Runs `step` in the main thread's next update, unless this unit is gone by then. Safe from any
  // thread.
  void OnMainThread(std::function<void(AdBase&)> step);

  // What a self-promotion fill or panel reports; each is queued like a network callback.
  enum class Step { Loaded, FailedToLoad, Opening, Closed, Impression, Reward };
  void QueueStep(Step step);
  // A self-promotion panel's callback: each panel state in `steps` queues its step, others do
  // nothing, and nothing at all once this unit is gone.
  std::function<void(Ad::AdState)> PanelSteps(std::vector<std::pair<Ad::AdState, Step>> steps);

  // Which callbacks of a network object a kind listens to.
  struct NetworkCallbacks {
    bool showFailures = false;  // failed to show and impressions: full-screen ads
    bool reward = false;
  };
  // Queues the object's callbacks as the unit's steps.
  void Listen(engine::AdEvents& events, NetworkCallbacks callbacks);
  // The running ad network client, or null (logged, and the request fails) when there is none.
  engine::AdNetwork* Network();

  // "Id_" + Id, as events carry it.
  std::string IdPart() const;
  // Sends the parts AD, ADType, `what`, Id, AdPos, with their prefixes after parts 2 and 3.
  void UnitEvent(Analytics::EventPart what) const;

 private:
  void SetState(Ad::AdState adState, std::optional<Ad::AdState> adLoadState = std::nullopt);
  void StartRequestTimeOut();
  void StopRequestTimeOut();
  static engine::Routine RequestTimeOut(std::weak_ptr<const bool> alive, AdBase* self);

  int32_t m_Id;
  std::string m_AdUnitId;
  bool m_IsNpa;
  Ad::AdState m_AdState = Ad::AdState::None;
  Ad::AdState m_AdLoadState = Ad::AdState::None;
  IAd* m_NextAd;
  std::string m_AdPos = "None";
  AdStateHandler m_AdStateHandler;
  bool m_IsRequestAdComplete = false;
  // The running request time-out and the object it runs on.
  engine::RoutineId m_RequestTimeOut = 0;
  engine::Handle<engine::Component> m_TimeOutHost;
  std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
};

}  // namespace ZentuSDK::Ad
