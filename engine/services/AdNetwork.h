#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Signal.h"
#include "engine/services/AdNetworkTypes.h"
#include "engine/services/AdRequest.h"

namespace engine {

// The callbacks of one ad object. The network calls them on a thread of its own, never on the main
// thread: a listener hands its work to the main thread (AdNetwork::RunOnMainThread or a queue of
// its own) before it touches the game. Once its object is destroyed, no callback of it runs.
struct AdEvents {
  Signal<> loaded;
  Signal<AdError> failedToLoad;
  // A full-screen ad, or the page a tapped banner opens, now covers the app.
  Signal<> opening;
  // It is gone again and the app is back.
  Signal<> closed;
  Signal<AdError> failedToShow;
  Signal<> impressionRecorded;
  // What the impression earned.
  Signal<AdValue> paid;
  // Rewarded ads only: the ad was watched to its end.
  Signal<AdReward> userEarnedReward;
};

// One ad object of a unit id. Its methods may be called from any thread; what they ask for
// happens asynchronously and is answered through the events.
class AdObject {
 public:
  virtual ~AdObject() = default;
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;

  const std::string& unitId() const { return unitId_; }
  AdEvents& events() const { return *events_; }
  // No callbacks from now on, and whatever the object shows is taken off the screen.
  virtual void Destroy() = 0;

 protected:
  explicit AdObject(std::string unitId) : unitId_(std::move(unitId)) {}

  // Shared with the network, so a callback under way outlives a destroy.
  const std::shared_ptr<AdEvents> events_ = std::make_shared<AdEvents>();

 private:
  std::string unitId_;
};

// A banner of a size at a place on the screen. It appears once loaded unless hidden.
class BannerView : public AdObject {
 public:
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;

 protected:
  using AdObject::AdObject;
};

// An ad that covers the app until the user closes it. A loaded ad is shown once; show a new load
// the next time.
class FullScreenAd : public AdObject {
 public:
  virtual void Load(const AdRequest& request) = 0;
  // Holds a loaded ad that has not been shown.
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;

 protected:
  using AdObject::AdObject;
};

class InterstitialAd : public FullScreenAd {
 protected:
  using FullScreenAd::FullScreenAd;
};

// A full-screen ad that pays a reward once watched to its end (userEarnedReward).
class RewardedAd : public FullScreenAd {
 protected:
  using FullScreenAd::FullScreenAd;
};

// The ad network's client: initialisation, the ad objects of unit ids, and a way back to the main
// thread for callbacks that arrive on the network's own threads. One client is current at a time.
class AdNetwork {
 public:
  using InitCallback = std::function<void(const AdInitStatus& status)>;
  using Action = std::function<void()>;

  virtual ~AdNetwork();
  AdNetwork(const AdNetwork&) = delete;
  AdNetwork& operator=(const AdNetwork&) = delete;

  // The running client; null when there is none.
  static AdNetwork* Current();

  // Starts the network once; `onComplete` runs on the network's thread when it is ready, which
  // may be never. Calls after the first are answered when the first is (at once when it was).
  virtual void Initialize(InitCallback onComplete) = 0;
  // Runs `action` on the main thread at the start of a coming frame. Safe from any thread.
  virtual void RunOnMainThread(Action action) = 0;

  virtual std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string unitId) = 0;
  virtual std::unique_ptr<RewardedAd> CreateRewardedAd(std::string unitId) = 0;

 protected:
  AdNetwork();
};

}  // namespace engine
