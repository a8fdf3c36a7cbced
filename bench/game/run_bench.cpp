// A minute of simulated play with the built-in driver, through the whole headless runner: the road
// scene, traffic, police, physics, silent audio and the driver's probes. Real time per simulated
// minute is what keeps long scenario runs cheap. Beside it, a minute in the garage scene's screens:
// start-up with its pictures painted, the menu, the garage with the bonus wheel turning, the maps.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/RunOptions.h"

namespace {

// One headless run in a fresh data folder with the arguments, its analytics events written there;
// false when it fails. `script`, when given, is written to the folder and played.
bool RunOnce(benchmark::State& state, std::vector<std::string> args, const std::string& script = {}) {
  std::string folder = (std::filesystem::temp_directory_path() / "lu-bench-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    state.SkipWithError("no temporary folder");
    return false;
  }
  args.insert(args.begin(), {"--headless", "--data-dir", folder, "--events", folder + "/events.txt"});
  if (!script.empty()) {
    std::ofstream(folder + "/script.jsonl") << script;
    args.insert(args.end(), {"--script", folder + "/script.jsonl"});
  }
  std::string error;
  auto options = RunOptions::Parse(args, error);
  const int code = options ? GameHost(std::move(*options)).Run() : 2;
  std::filesystem::remove_all(folder);
  if (code != 0) state.SkipWithError(("the run failed " + error).c_str());
  return code == 0;
}

void BM_AutopilotMinute(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (!RunOnce(state, {"--run", "0:" + std::to_string(mode), "--autopilot", "--seconds", "60"}))
      break;
  }
  state.SetLabel("mode " + std::to_string(mode));
}
BENCHMARK(BM_AutopilotMinute)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_GarageMinute(benchmark::State& state) {
  // A first start: the consent dialog is answered first.
  const std::string script =
      "{\"at\": 0.5, \"tap\": \"btnGDPRClose\"}\n"
      "{\"at\": 1, \"tap\": \"btnPlay\"}\n"
      "{\"at\": 2, \"tap\": \"btnSignClose\"}\n"
      "{\"at\": 3, \"tap\": \"btnBonus\"}\n"
      "{\"at\": 4, \"tap\": \"btnBonusStart\"}\n"
      "{\"at\": 25, \"tap\": \"btnBonusBack\"}\n"
      "{\"at\": 26, \"tap\": \"btnNext\"}\n";
  for (auto _ : state) {
    if (!RunOnce(state, {"--seconds", "60"}, script)) break;
  }
}
BENCHMARK(BM_GarageMinute)->Unit(benchmark::kMillisecond);

}  // namespace
