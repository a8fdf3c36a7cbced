#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"

namespace {

// A store the size of a played-through game (about 200 keys) in a fresh temporary folder.
class PrefsFixture : public benchmark::Fixture {
 public:
  void SetUp(const benchmark::State&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "lu-prefs-bench-XXXXXX").string();
    folder_ = mkdtemp(pattern.data()) ? pattern : std::string();
    engine::PlayerPrefs::Open(folder_ + "/prefs.db");
    for (int i = 0; i < 200; ++i) {
      keys_.push_back("INT_SPEEDLEVEL" + std::to_string(i));
      engine::PlayerPrefs::SetInt(keys_.back(), i);
    }
    engine::PlayerPrefs::Save();
  }
  void TearDown(const benchmark::State&) override {
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(folder_);
    keys_.clear();
  }

 protected:
  std::string folder_;
  std::vector<std::string> keys_;
};

BENCHMARK_F(PrefsFixture, GetInt)(benchmark::State& state) {
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(engine::PlayerPrefs::GetInt(keys_[i], -1));
    i = (i + 7) % keys_.size();
  }
}

// One save after 100 changed keys: a single transaction with one sync of the log.
BENCHMARK_F(PrefsFixture, SaveHundredChangedKeys)(benchmark::State& state) {
  int generation = 1000;
  for (auto _ : state) {
    state.PauseTiming();
    ++generation;
    for (int i = 0; i < 100; ++i) engine::PlayerPrefs::SetInt(keys_[i], generation);
    state.ResumeTiming();
    engine::PlayerPrefs::Save();
  }
}

}  // namespace
