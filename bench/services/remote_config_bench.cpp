// What the largest remote configuration costs the main thread: the longest frame while a fetch of a
// 1 MiB answer is parsed, activated and cached (in the main thread's own CPU time, so that a busy
// machine taking the processor away does not count), and the start-up read of the cache it leaves.
//   build/bench/services/remote_config_bench
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/net/NetSystem.h"
#include "engine/services/RemoteConfigClient.h"

namespace {

// CPU time of the calling thread, in milliseconds.
double ThreadMillis() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// A temporary folder with an answer of just under 1 MiB: 2000 keys of about 500 bytes each, the
// shape of a catalogue-heavy configuration.
class LargeAnswer : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lu-remote-config-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    nlohmann::json answer = nlohmann::json::object();
    for (int i = 0; i < 2000; ++i) answer["Key" + std::to_string(i)] = std::string(500, static_cast<char>('a' + i % 26));
    const std::string text = answer.dump();
    std::ofstream(folder_ + "/answer.json", std::ios::binary) << text;
    answerBytes_ = text.size();
  }
  void TearDown(const benchmark::State&) override { std::filesystem::remove_all(folder_); }

 protected:
  engine::RemoteConfigClient::Options Options() const {
    return {.url = "file://" + folder_ + "/answer.json", .cacheFile = folder_ + "/remote_config.json"};
  }

  // Fetches and activates; returns the longest frame in milliseconds.
  static double FetchAndActivate(engine::Engine& engine, engine::RemoteConfigClient& client) {
    bool fetched = false;
    std::optional<bool> activated;
    client.FetchAsync(std::chrono::seconds(0), [&](const engine::FetchTask&) {
      fetched = true;
      client.ActivateAsync([&](bool a) { activated = a; });
    });
    double longest = 0.0;
    while (!fetched || !activated) {
      const double start = ThreadMillis();
      engine.Frame(1.0 / 60.0);
      longest = std::max(longest, ThreadMillis() - start);
    }
    if (!*activated) std::abort();  // the answer must have been taken
    return longest;
  }

  std::string folder_;
  size_t answerBytes_ = 0;
};

BENCHMARK_F(LargeAnswer, FetchActivateAndCache)(benchmark::State& state) {
  engine::Engine engine;
  engine.AddSystem<engine::NetSystem>();
  engine::RemoteConfigClient client(Options());
  double longest = 0.0;
  for (auto _ : state) longest = std::max(longest, FetchAndActivate(engine, client));
  state.counters["longestFrameCpuMs"] = longest;
  state.counters["answerBytes"] = static_cast<double>(answerBytes_);
}

BENCHMARK_F(LargeAnswer, StartWithTheCacheItLeaves)(benchmark::State& state) {
  {
    engine::Engine engine;
    engine.AddSystem<engine::NetSystem>();
    engine::RemoteConfigClient client(Options());
    FetchAndActivate(engine, client);
  }  // the engine's end finishes the cache write
  state.counters["cacheBytes"] = static_cast<double>(std::filesystem::file_size(Options().cacheFile));
  for (auto _ : state) {
    engine::RemoteConfigClient client(Options());
    benchmark::DoNotOptimize(client.GetValue("Key0"));
  }
}

}  // namespace
