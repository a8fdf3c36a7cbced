#pragma once

#include <memory>
#include <thread>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EngineSystem.h"
#include "engine/services/AdCallbackThread.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/TestAdScreen.h"

namespace engine {

// The ad network as it runs here, with no vendor's client: units behave as the settings say
// (AdBehaviourSettings: fill, fail or never answer, after a latency; once shown, impression,
// reward and close after their delays or when the player taps close), and shown ads are test ads
// on the screen (TestAdScreen).
//
// Its clock is the engine's real time (the simulated clock when headless; a paused game does not
// stop it), and it acts only at the start of each frame, on the main thread: what the calls since
// the last frame asked for, and every step that has fallen due. The callbacks of those steps run
// on the network's own thread while the main thread waits for them, then the actions handed to
// RunOnMainThread run on the main thread. So a headless session with ads repeats bit for bit: the
// same callbacks, in the same order, seen in the same frames. What the ads show follows their
// state before each frame is drawn.
//
// Add it once, before the renderer. Its `adNetwork` report section tells whether the network is
// initialised and, per unit id, the state of the unit's latest ad object, its latest request's
// extras, and the loads and shows asked of it.
class SimulatedAdNetwork final : public EngineSystem, public AdNetwork {
 public:
  struct Options {
    // Headless runs close full-screen ads by themselves (AdBehaviourSettings).
    bool headless = false;
  };

  explicit SimulatedAdNetwork(Options options);
  SimulatedAdNetwork() : SimulatedAdNetwork(Options{}) {}
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(InitCallback onComplete) override;
  void RunOnMainThread(Action action) override;
  std::unique_ptr<BannerView> CreateBannerView(std::string unitId, AdSize size, AdPosition position) override;
  std::unique_ptr<InterstitialAd> CreateInterstitialAd(std::string unitId) override;
  std::unique_ptr<RewardedAd> CreateRewardedAd(std::string unitId) override;

  void BeginFrame() override;
  void Render() override;

  // The thread the callbacks run on.
  std::thread::id callbackThread() const { return callbacks_.id(); }
  // The `adNetwork` report section.
  nlohmann::json Report() const;

 private:
  struct Core;
  class Banner;
  template <class Interface>
  class FullScreen;

  std::shared_ptr<Core> core_;
  AdCallbackThread callbacks_;
  TestAdScreen screen_;
  int reportSection_ = 0;
};

}  // namespace engine
