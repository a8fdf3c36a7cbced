// What self-promotion costs the frame it runs in: a weighted pick (a strong seed from the system
// each time), a refresh of a downloaded picture (read, decoded and made a texture on the main
// thread), reading a catalogue, and showing the more-games panel the first time (its template
// built, its pictures painted) and again.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "content/selfads/SelfAds.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Resources.h"
#include "engine/ui/Image.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SelfAdPicture.h"
#include "sdk/selfads/SelfAdsMgr.h"
#include "sdk/selfads/SelfAdsXml.h"
#include "sdk/tools/FileMgr.h"
#include "sdk/tools/SdkTools.h"
#include "tests/engine/services/TestPictures.h"

namespace {

using namespace ZentuSDK::SelfAds;
namespace fs = std::filesystem;

std::string CatalogueOf(int games) {
  std::string xml = "<GamesConfig><Version>1</Version><Games>";
  for (int i = 0; i < games; ++i) {
    const std::string n = std::to_string(i);
    xml += "<Game><Name>Game " + n + "</Name><Pacakge>pkg." + n + "</Pacakge><Icon>i" + n + ".png</Icon><IconURL>https://x/i" + n +
           ".png</IconURL><Image>m" + n + ".png</Image><ImageURL>https://x/m" + n + ".png</ImageURL><Weight>10</Weight></Game>";
  }
  return xml + "</Games></GamesConfig>";
}

// A data folder of its own, the content's templates and pictures, an engine and a catalogue.
struct Session {
  explicit Session(int games) {
    std::string pattern = (fs::temp_directory_path() / "lu-selfads-bench-XXXXXX").string();
    folder = mkdtemp(pattern.data());
    engine::AppFolders::Configure(folder.string());
    content::RegisterSelfAds();
    const std::string xml = CatalogueOf(games);
    engine::Resources::Register(std::string(SelfAdsMgr::GameAdsXmlPath), [xml] { return std::make_shared<engine::TextAsset>(xml); });
  }
  ~Session() {
    engine::Resources::Clear();
    std::error_code ignored;
    fs::remove_all(folder, ignored);
  }

  fs::path folder;
  engine::Engine engine;
};

void Pick(benchmark::State& state) {
  Session session(static_cast<int>(state.range(0)));
  SelfAdsMgr& manager = SelfAdsMgr::Instance();
  for (auto _ : state) benchmark::DoNotOptimize(manager.GetSelfAd());
}
BENCHMARK(Pick)->Arg(6)->Arg(100);

void ReadCatalogue(benchmark::State& state) {
  const std::string xml = CatalogueOf(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int games = 0;
    benchmark::DoNotOptimize(SelfAdsXml::ReadGames(xml, [&games](SelfAd) { ++games; }));
    benchmark::DoNotOptimize(games);
  }
}
BENCHMARK(ReadCatalogue)->Arg(6)->Arg(100);

// A downloaded picture of side × side shown in a slot, as every refresh of a remote game does.
void RefreshRemotePicture(benchmark::State& state) {
  Session session(1);
  const int side = static_cast<int>(state.range(0));
  const std::vector<uint8_t> png = engine::test::Png(side, side);
  ZentuSDK::Tools::FileMgr().SaveFile(png, ZentuSDK::Tools::SdkTools::PathForFile("picture.png"));
  SelfAd ad;
  ad.IsRemote = true;
  ad.Icon = "picture.png";
  const auto shared = std::make_shared<const SelfAd>(ad);
  engine::GameObject* holder = engine::GameObject::Create("Slot");
  auto* slot = holder->AddComponent<engine::Image>();
  for (auto _ : state) SelfAdPicture::ShowIcon(slot, shared);
  state.counters["fileBytes"] = static_cast<double>(png.size());
}
BENCHMARK(RefreshRemotePicture)->Arg(256)->Arg(1024)->Unit(benchmark::kMillisecond);

void ShowMoreGamesFirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(6);
    SelfAdsMgr& manager = SelfAdsMgr::Instance();
    state.ResumeTiming();
    manager.ShowMoreSelfAd(true, 10.0f);
    state.PauseTiming();
    session.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(ShowMoreGamesFirstTime)->Unit(benchmark::kMillisecond);

void ShowMoreGamesAgain(benchmark::State& state) {
  Session session(6);
  SelfAdsMgr& manager = SelfAdsMgr::Instance();
  manager.ShowMoreSelfAd(true, 10.0f);
  for (auto _ : state) {
    manager.moreSelfAdsPanel(false)->Hide();
    manager.ShowMoreSelfAd(true, 10.0f);
  }
}
BENCHMARK(ShowMoreGamesAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
