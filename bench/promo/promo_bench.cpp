// What the promotion client costs on the main thread: reading a list (the sample list, and one of
// about 1 MiB, the largest answer taken), loading the sample list's five pictures scaled for a
// 1280-pixel-wide screen, and a frame of the overlay (no drawing: the immediate-mode pass alone)
// with the strip and the full-screen picture up, beside an empty frame. Run by hand:
//   build/promo_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/platform/AppFolders.h"
#include "engine/render/Texture.h"
#include "engine/ui/UISystem.h"
#include "promo/AdsTovi.h"
#include "promo/MaroAds.h"
#include "sdk/tools/SdkTools.h"
#include "tools/promo-server/SamplePictures.h"

namespace {

const std::filesystem::path kSample = std::filesystem::path(LU_SOURCE_DIR) / "tools/promo-server/sample";

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A data folder holding the sample list as the cache and its pictures, as a second run finds them.
class SampleFolder {
 public:
  SampleFolder() : path_(std::filesystem::temp_directory_path() / ("lu-promo-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path_);
    engine::AppFolders::Configure(path_.string(), (path_ / "content").string());
    std::ofstream(ZentuSDK::Tools::SdkTools::PathForFile("Tovi.wat"), std::ios::binary) << list;
    for (const std::string& name : promo_server::SamplePictureNames()) {
      std::ofstream(ZentuSDK::Tools::SdkTools::PathForFile(name), std::ios::binary) << *promo_server::SamplePicture(name);
    }
  }
  ~SampleFolder() { std::filesystem::remove_all(path_); }

  const std::string list = Read(kSample / "default.xml");

 private:
  std::filesystem::path path_;
};

SampleFolder& Folder() {
  static SampleFolder folder;
  return folder;
}

// The sample list's entries over and over, to about `bytes`.
std::string LongList(size_t bytes) {
  const std::string& sample = Folder().list;
  const size_t from = sample.find("<ad>");
  const size_t to = sample.rfind("</ads>");
  const std::string ads = sample.substr(from, to - from);
  std::string list = "<game><id>9</id><ads>";
  // Apps of their own each time, as the list keeps one entry an app.
  for (int i = 0; list.size() < bytes; ++i) {
    std::string copy = ads;
    for (size_t at = copy.find("</package>"); at != std::string::npos; at = copy.find("</package>", at + 12)) {
      copy.insert(at, "." + std::to_string(i));
    }
    list += copy;
  }
  return list + "</ads></game>";
}

void BM_ReadSampleList(benchmark::State& state) {
  std::string error;
  for (auto _ : state) {
    AdsTovi::gameToviManager = {};
    benchmark::DoNotOptimize(AdsTovi::ParseWeaponsXml(Folder().list, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Folder().list.size()));
}
BENCHMARK(BM_ReadSampleList);

void BM_ReadListOfAMebibyte(benchmark::State& state) {
  const std::string list = LongList(AdsTovi::kMaxAnswerBytes);
  std::string error;
  for (auto _ : state) {
    AdsTovi::gameToviManager = {};
    benchmark::DoNotOptimize(AdsTovi::ParseWeaponsXml(list, error));
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * list.size()));
  state.counters["entries"] = static_cast<double>(AdsTovi::gameToviManager.gameToviS.size());
}
BENCHMARK(BM_ReadListOfAMebibyte)->Unit(benchmark::kMillisecond);

void BM_LoadSamplePictures(benchmark::State& state) {
  std::string error;
  AdsTovi::gameToviManager = {};
  AdsTovi::ParseWeaponsXml(Folder().list, error);
  for (auto _ : state) AdsTovi::gameToviManager.loadTextures(1.6f, 1.6f);
}
BENCHMARK(BM_LoadSamplePictures)->Unit(benchmark::kMillisecond);

// Frames of an engine with the UI, the overlay on it or not.
void Frames(benchmark::State& state, bool overlay) {
  Folder();
  AdsTovi::gameToviManager = {};
  engine::Screen::SetSize(1280, 720);
  engine::Engine engine;
  engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  engine.AddSystem<engine::UISystem>();
  if (overlay) {
    engine::GameObject* node = engine::GameObject::Create("MaroAds");
    node->SetActive(false);
    auto* ads = node->AddComponent<MaroAds>();
    ads->gameImg = std::make_shared<engine::Texture2D>(192, 192);
    ads->gameClose = std::make_shared<engine::Texture2D>(135, 138);
    node->SetActive(true);
  }
  engine.Frame(1.0 / 60.0);
  for (auto _ : state) engine.Frame(1.0 / 60.0);
  if (const MaroAds* ads = MaroAds::maroAds()) {
    state.counters["buttons"] = static_cast<double>(ads->stripDrawn.size());
    state.counters["fullScreen"] = static_cast<double>(ads->fullDrawn.size());
  }
}

void BM_FrameWithOverlay(benchmark::State& state) { Frames(state, true); }
void BM_FrameWithoutOverlay(benchmark::State& state) { Frames(state, false); }
BENCHMARK(BM_FrameWithOverlay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithoutOverlay)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  // The list's values go to the log as they are read; here nothing listens.
  engine::Log::SetEnabled(false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
