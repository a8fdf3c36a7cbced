// What the simulated ad network costs a frame: with nothing due (the usual frame: a lock, a look
// at the schedule and at what the test ads show), and with a batch of callbacks handed to its
// thread and waited for.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/SimulatedAdNetwork.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

// An engine with nothing but the network and `ads` interstitials that have loaded.
struct Session {
  explicit Session(int ads) {
    for (int i = 0; i < ads; ++i) {
      interstitials.push_back(network.CreateInterstitialAd("unit-" + std::to_string(i)));
      interstitials.back()->events().failedToShow.AddListener([this](const AdError&) { ++heard; });
      interstitials.back()->Load(AdRequest());
    }
    for (int i = 0; i < 120; ++i) engine.Frame(kFrame);
  }

  Engine engine;
  SimulatedAdNetwork& network = engine.AddSystem<SimulatedAdNetwork>(SimulatedAdNetwork::Options{.headless = true});
  std::vector<std::unique_ptr<InterstitialAd>> interstitials;
  int heard = 0;
};

void EmptyFrame(benchmark::State& state) {
  Engine engine;
  for (auto _ : state) engine.Frame(kFrame);
}
BENCHMARK(EmptyFrame);

void IdleFrame(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  for (auto _ : state) session.engine.Frame(kFrame);
}
BENCHMARK(IdleFrame)->Arg(0)->Arg(12);

// Each ad is shown twice: the second show fails at once, so every frame carries one callback per
// ad through the network's thread.
void FrameWithCallbacks(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  for (auto& ad : session.interstitials) ad->Show();
  session.engine.Frame(kFrame);
  for (auto _ : state) {
    for (auto& ad : session.interstitials) ad->Show();
    session.engine.Frame(kFrame);
  }
  state.counters["callbacks"] = benchmark::Counter(static_cast<double>(session.heard), benchmark::Counter::kIsRate);
}
BENCHMARK(FrameWithCallbacks)->Arg(1)->Arg(12);

}  // namespace
