// Draws the self-promotion panels and widgets over the garage's 3D view, offscreen, in landscape and
// portrait, and writes each as a PNG into the folder given: the README's pictures of them. The
// picks are seeded, so the same games show every time.
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <system_error>

#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "sdk/selfads/FullSelfAdsPanel.h"
#include "sdk/selfads/FullCenterSelfAdsPanel.h"
#include "sdk/selfads/MoreSelfAdsPanel.h"
#include "sdk/selfads/SdkSelfAds.h"
#include "sdk/selfads/SelfAdsMgr.h"

namespace {

using namespace ZentuSDK::SelfAds;
namespace fs = std::filesystem;

class Shots {
 public:
  Shots(engine::Engine& engine, engine::Window& window, engine::RenderSystem& render, fs::path out)
      : engine_(engine), window_(window), render_(render), out_(std::move(out)) {}

  void Run(double seconds) {
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0 + 0.5); ++frame) engine_.Frame(1.0 / 60.0);
  }
  bool Take(const std::string& name) {
    const std::string file = (out_ / (name + ".png")).string();
    if (!render_.CaptureFrame(file)) return false;
    std::cout << file << "\n";
    return true;
  }
  void Resize(int width, int height) {
    window_.SetSize(width, height);
    Run(0.2);
  }

 private:
  engine::Engine& engine_;
  engine::Window& window_;
  engine::RenderSystem& render_;
  fs::path out_;
};

// The garage's own screens step aside: the pictures show self-promotion over its 3D view.
void HideTheGamesScreens() {
  for (engine::GameObject* object : engine::Engine::Current().Objects()) {
    if (object->GetComponent<engine::Canvas>() && !object->ParentObject()) object->SetActive(false);
  }
}

// A screen of the game to place widgets in, as the garage's panel root would be.
engine::Transform* Screen() {
  engine::GameObject* canvas = engine::GameObject::Create("Screen");
  canvas->AddComponent<engine::RectTransform>();
  canvas->AddComponent<engine::Canvas>();
  engine::GameObject* root = engine::GameObject::Create("ScreenRoot", canvas->transform());
  root->AddComponent<engine::RectTransform>()->Stretch();
  return root->transform();
}

bool TakeAll(Shots& shots, SelfAdsMgr& manager, const std::string& suffix, bool portrait) {
  manager.ShowMoreSelfAd(true, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-more-" + suffix)) return false;
  manager.moreSelfAdsPanel(portrait)->Hide();

  manager.ShowRewardSelfAds(nullptr, [] {}, 10.0f);
  shots.Run(2.3);
  if (!shots.Take("selfads-full-" + suffix)) return false;
  FullSelfAdsPanel* full = manager.fullSelfAdsPanel(portrait);
  if (!portrait) {
    full->transform()->Find("BtnClose")->gameObject()->GetComponent<engine::Button>()->onClick.Invoke();
    shots.Run(0.3);
    if (!shots.Take("selfads-full-confirm-" + suffix)) return false;
  }
  full->Hide();

  manager.ShowFullCenterSelfAds(nullptr, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-center-" + suffix)) return false;
  manager.fullCenterSelfAdsPanel(portrait)->Hide();

  engine::Transform* screen = Screen();
  manager.ShowSelfAdIcon(AnchorPresets::TopLeft, {39.0f, -93.1f}, screen, {0.8f, 0.8f, 0.8f}, 10.0f);
  SdkSelfAds* banner = manager.ShowBannerSelfAdCanvas(nullptr, BannerPosition::BOTTOM, BannerSize::Banner, 10.0f);
  shots.Run(0.5);
  if (!shots.Take("selfads-banner-icon-" + suffix)) return false;
  engine::Object::Destroy(screen->root()->gameObject());
  if (banner) engine::Object::Destroy(banner->gameObject());
  shots.Run(0.1);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: lu_selfads_shots FOLDER\n";
    return 2;
  }
  const fs::path out = argv[1];
  std::error_code error;
  fs::create_directories(out, error);
  std::string data = (fs::temp_directory_path() / "lu-selfads-shots-XXXXXX").string();
  if (!mkdtemp(data.data()) || !engine::AppFolders::Configure(data)) {
    std::cerr << "lu_selfads_shots: no data folder to work in\n";
    return 1;
  }
  engine::Application::SetHeadless(true);
  engine::PlayerPrefs::Open(data + "/prefs.db");
  engine::Random::Seed(1);

  std::string message;
  engine::WindowOptions options;
  options.offscreen = true;
  options.vsync = false;
  std::unique_ptr<engine::Window> window = engine::Window::Open(options, message);
  if (!window) {
    std::cerr << "lu_selfads_shots: " << message << "\n";
    return 1;
  }
  int code = 0;
  {
    engine::Engine engine;
    engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
    auto& ui = engine.AddSystem<engine::UISystem>();
    engine.AddSystem<engine::NetSystem>();
    auto& render = engine.AddSystem<engine::RenderSystem>(window.get());
    ui.DrawOn(render);
    content::RegisterScenes();
    engine.Boot(0);

    Shots shots(engine, *window, render, out);
    SelfAdsMgr& manager = SelfAdsMgr::Instance();
    engine::RandomSource picks(7);
    manager.SetWeightDraw([&picks](int bound) { return picks.Int(0, bound); });
    shots.Run(1.0);
    HideTheGamesScreens();
    const bool done = TakeAll(shots, manager, "h", false) && (shots.Resize(720, 1280), TakeAll(shots, manager, "v", true));
    code = done ? 0 : 1;
  }
  engine::PlayerPrefs::Close();
  fs::remove_all(data, error);
  return code;
}
