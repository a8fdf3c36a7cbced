// What keeping a finished run costs the main thread: a two-minute run (its frames, events and
// ghost path) saved into a replays folder that already holds kept runs, written there at once (no
// engine) or handed to the engine's work thread. The writes of the second are finished, untimed,
// between iterations.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "game/replay/ReplayStore.h"

namespace {

Replay TwoMinuteRun(int score) {
  Replay run;
  run.start.map = 0;
  run.start.mode = 1;
  run.summary.score = score;
  run.frames.resize(2 * 60 * 60);
  for (size_t i = 0; i < run.frames.size(); ++i) {
    ReplayFrame& f = run.frames[i];
    f.delta = 1.0 / 60.0;
    f.screenWidth = 1280;
    f.screenHeight = 720;
    f.firstEvent = static_cast<uint32_t>(i / 4);
    f.eventCount = i % 4 == 0 ? 1 : 0;
  }
  run.events.resize(run.frames.size() / 4);
  run.ghost.resize(2 * 60 * 50);
  for (size_t i = 0; i < run.ghost.size(); ++i) run.ghost[i].position = {0.0f, 0.5f, static_cast<float>(i) * 0.5f};
  return run;
}

void BM_KeepARun(benchmark::State& state) {
  const bool beside = state.range(0) != 0;
  std::string folder = (std::filesystem::temp_directory_path() / "lu-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  ReplayStore store(folder + "/replays");
  int score = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Replay run = TwoMinuteRun(++score);  // each beats the last: the best file is written too
    std::optional<engine::Engine> engine;
    if (beside) engine.emplace().AddSystem<engine::NetSystem>();
    state.ResumeTiming();
    store.Save(std::move(run));
    state.PauseTiming();
    engine.reset();  // waits for the writes
    state.ResumeTiming();
  }
  std::filesystem::remove_all(folder);
  state.SetLabel(beside ? "written beside the main thread" : "written at once");
}
// A fixed count: each iteration waits, untimed, for two fsyncs.
BENCHMARK(BM_KeepARun)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
