// One physics step of a highway stretch (see HighwayLayout) in the engine and, as its yardstick, on
// bare Bullet. Both run the same steps from the same start: the traffic bunches up over time, so
// a step's work depends on how long the drive has gone. Beside the time each prints per step the
// reports its listeners heard and the probes' hits (equal when both do the same work) and the heap
// blocks it asked for.
#include <benchmark/benchmark.h>

#include "bench/physics/BareHighway.h"
#include "bench/physics/EngineHighway.h"
#include "bench/physics/HighwayLayout.h"
#include "bench/support/AllocationCounter.h"

namespace {

constexpr int kSettleSteps = 500;  // 10 s of traffic before the timing starts
constexpr int kTimedSteps = 1000;

using bench::BareHighway;
using bench::EngineHighway;
using bench::HighwayLayout;
using bench::HighwayTally;

template <class Highway>
void BM_HighwayStep(benchmark::State& state) {
  const HighwayLayout layout(static_cast<int>(state.range(0)));
  Highway highway(layout);
  for (int i = 0; i < kSettleSteps; ++i) highway.Step();

  const HighwayTally before = highway.tally();
  int64_t allocations = 0;
  {
    const bench::AllocationCounter counter;
    for (auto _ : state) highway.Step();
    allocations = counter.count();
  }
  const HighwayTally& after = highway.tally();
  const auto perStep = [](int64_t n) {
    return benchmark::Counter(static_cast<double>(n), benchmark::Counter::kAvgIterations);
  };
  state.counters["reports"] =
      perStep(after.enters + after.stays + after.exits - before.enters - before.stays - before.exits);
  state.counters["exits"] = perStep(after.exits - before.exits);
  state.counters["hits"] = perStep(after.probeHits - before.probeHits);
  if (bench::AllocationCounter::kCounts) state.counters["allocs"] = perStep(allocations);
}
BENCHMARK_TEMPLATE(BM_HighwayStep, EngineHighway)
    ->Arg(20)->Arg(200)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_HighwayStep, BareHighway)
    ->Arg(20)->Arg(200)->Iterations(kTimedSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
