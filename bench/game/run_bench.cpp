// A minute of simulated play with the built-in driver, through the whole headless runner: the road
// scene, traffic, police, physics, silent audio and the driver's probes. Real time per simulated
// minute is what keeps long scenario runs cheap.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameHost.h"
#include "app/RunOptions.h"

namespace {

void BM_AutopilotMinute(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  for (auto _ : state) {
    std::string folder = (std::filesystem::temp_directory_path() / "lu-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
      state.SkipWithError("no temporary folder");
      break;
    }
    std::string error;
    auto options = RunOptions::Parse({"--headless", "--data-dir", folder, "--run", "0:" + std::to_string(mode),
                                      "--autopilot", "--seconds", "60", "--events", folder + "/events.txt"},
                                     error);
    const int code = options ? GameHost(std::move(*options)).Run() : 2;
    std::filesystem::remove_all(folder);
    if (code != 0) {
      state.SkipWithError(("the run failed " + error).c_str());
      break;
    }
  }
  state.SetLabel("mode " + std::to_string(mode));
}
BENCHMARK(BM_AutopilotMinute)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
