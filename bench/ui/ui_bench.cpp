// What the retained UI costs a frame at 1280x720 offscreen: a HUD-like tree of 30 controls and
// 15 texts built into draw lists alone, its input stage with two thumbs held on it, a bake of the
// atlas of texts and shapes, whole frames with and without that HUD over an empty scene, and a run
// on the road with the autopilot driving, its own screens drawn and not. The driver draws a frame
// while the next is made, which waits for it; the frames timed follow one drawn the same way, so
// each one's time includes drawing what it shows.
// Counters: the median frame with the HUD and without it, what the HUD adds and its share of the
// frame, in milliseconds, and what it adds in processor time over all threads. Run by hand:
//   build/ui_bench [--benchmark_filter=Road]
#include <benchmark/benchmark.h>
#include <imgui.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Autopilot.h"
#include "bench/support/Percentile.h"
#include "content/Scenes.h"
#include "content/ui/IconPainter.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UISystem.h"
#include "game/progress/Map.h"
#include "game/run/GameContext.h"
#include "game/run/RunStarter.h"

namespace {

using bench::Percentile;

namespace ui = content::ui;
namespace style = content::ui::style;
using Clock = std::chrono::steady_clock;
using engine::Vector2;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 600;

// A different flat icon for every button: the worst case, a texture change each.
std::shared_ptr<engine::Texture> Icon(int i) {
  ui::IconPainter p(96, 96);
  const float hue = static_cast<float>(i % 12) / 12.0f;
  p.Circle({0.5f, 0.5f}, 0.42f, {0.3f + 0.6f * hue, 0.8f - 0.5f * hue, 0.4f, 1.0f});
  p.Ring({0.5f, 0.5f}, 0.3f, 0.06f, style::kText);
  p.Polygon({{0.38f, 0.3f}, {0.72f, 0.5f}, {0.38f, 0.7f}}, style::kText);
  return p.ToTexture();
}

// 30 controls (12 panels, bars and pictures, 18 buttons) and 15 texts where a run's HUD has them:
// read-outs along the top, driving controls in the lower corners, small buttons at the sides and a
// row of captioned ones at the bottom.
engine::GameObject* BuildHud() {
  engine::GameObject* canvas = ui::Canvas("HUD");
  // Read-outs: 12 panels, bars and pictures, 9 labels.
  engine::Image* top = ui::Panel("Top", canvas, {ui::Pin::Top, {0, -style::kMargin}, {900, 120}});
  ui::Label("txtSpeed", top->gameObject(), {ui::Pin::Left, {24, 8}, {200, 80}}, "188", style::kHuge);
  ui::Label("txtUnit", top->gameObject(), {ui::Pin::Left, {224, -20}, {90, 40}}, "km/h", style::kSmall);
  ui::Label("txtGear", top->gameObject(), {ui::Pin::Left, {320, 0}, {60, 60}}, "5", style::kTitle);
  ui::Label("txtScore", top->gameObject(), {ui::Pin::Center, {40, 18}, {260, 50}}, "Score 12345", style::kBody);
  ui::Label("txtCoins", top->gameObject(), {ui::Pin::Center, {40, -22}, {260, 40}}, "Coins 1400", style::kSmall);
  ui::Label("txtTime", top->gameObject(), {ui::Pin::Right, {-24, 18}, {200, 50}}, "01:23", style::kTitle);
  ui::Label("txtBest", top->gameObject(), {ui::Pin::Right, {-24, -24}, {200, 36}}, "Best 45678", style::kSmall);
  engine::Image* gauge = ui::Panel("Gauge", canvas, {ui::Pin::Top, {0, -160}, {400, 24}}, style::kPanel, 12);
  engine::Image* fill =
      ui::Panel("imgFull", gauge->gameObject(), {ui::Pin::Left, {0, 0}, {400, 24}}, style::kAccent, 12);
  fill->type = engine::Image::Type::Filled;
  fill->fillAmount = 0.7f;
  engine::Image* badge = ui::Panel("Badge", canvas, {ui::Pin::Top, {0, -200}, {320, 56}});
  ui::Label("txtBadge", badge->gameObject(), {ui::Pin::Center, {}, {300, 48}}, "HIGH SPEED x2", style::kBody);
  engine::Image* pass = ui::Panel("Pass", canvas, {ui::Pin::Center, {0, 120}, {240, 56}}, style::kShade);
  ui::Label("txtPass", pass->gameObject(), {ui::Pin::Center, {}, {220, 48}}, "+5", style::kTitle);
  ui::Panel("Dial", canvas, {ui::Pin::TopLeft, {style::kMargin, -style::kMargin}, {120, 120}}, style::kPanel, 60);
  ui::Panel("Map", canvas, {ui::Pin::Left, {style::kMargin, 200}, {160, 90}}, style::kPanel);
  ui::Panel("Row", canvas, {ui::Pin::Bottom, {0, 16}, {740, 72}}, style::kShade);
  for (int k = 0; k < 4; ++k) {
    ui::Picture("imgMark" + std::to_string(k), top->gameObject(),
                {ui::Pin::Bottom, {-150.0f + 100.0f * static_cast<float>(k), 4}, {28, 28}}, Icon(12 + k));
  }

  // Driving and side controls: 12 icon buttons and 6 captioned ones.
  const Vector2 drive{style::kDrive, style::kDrive};
  const struct {
    const char* name;
    ui::Pin pin;
    Vector2 offset;
  } icons[] = {
      {"btnSteerLeft", ui::Pin::BottomLeft, {24, 24}},
      {"btnSteerRight", ui::Pin::BottomLeft, {176, 24}},
      {"btnThrottleW", ui::Pin::BottomRight, {-24, 24}},
      {"btnBrakeW", ui::Pin::BottomRight, {-176, 24}},
      {"btnFull", ui::Pin::BottomRight, {-24, 176}},
      {"btnHorn", ui::Pin::BottomRight, {-176, 176}},
      {"btnCamera", ui::Pin::Right, {-24, 60}},
      {"btnPause", ui::Pin::TopRight, {-24, -24}},
      {"btnMirror", ui::Pin::Right, {-24, -60}},
      {"btnLook", ui::Pin::Left, {24, 60}},
      {"btnSound", ui::Pin::Left, {24, -60}},
      {"btnMap", ui::Pin::TopLeft, {168, -24}},
  };
  int i = 0;
  for (const auto& b : icons) {
    const bool driving = b.pin == ui::Pin::BottomLeft || b.pin == ui::Pin::BottomRight;
    ui::IconButton(b.name, canvas, {b.pin, b.offset, driving ? drive : Vector2{style::kTouch, style::kTouch}},
                   Icon(i++))
        ->navigable = false;
  }
  for (int k = 0; k < 6; ++k) {
    ui::TextButton("btnLane" + std::to_string(k), canvas,
                   {ui::Pin::Bottom, {-300.0f + 120.0f * static_cast<float>(k), 24}, {104, 56}},
                   "Lane " + std::to_string(k + 1))
        ->navigable = false;
  }
  return canvas;
}

// The engine drawing offscreen, over an empty scene or a run on the road.
struct World {
  explicit World(bool road) {
    std::string error;
    window = engine::Window::Open({.width = 1280, .height = 720, .offscreen = true, .vsync = false}, error);
    if (!window) {
      std::fprintf(stderr, "ui_bench: %s\n", error.c_str());
      std::exit(1);
    }
    engine = std::make_unique<engine::Engine>();
    engine->AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
    auto& uiSystem = engine->AddSystem<engine::UISystem>();
    engine->AddSystem<engine::PhysicsWorld>();
    engine->AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{.headless = true});
    render = &engine->AddSystem<engine::RenderSystem>(window.get());
    uiSystem.DrawOn(*render);
    renderer = &uiSystem.renderer();
    if (road) {
      content::RegisterScenes();
      engine->Boot(0);
      if (!RunStarter::LoadRun(0, Map::Type::One, error)) {
        std::fprintf(stderr, "ui_bench: %s\n", error.c_str());
        std::exit(1);
      }
      pilot = std::make_unique<Autopilot>();
    } else {
      engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    }
    Frame();  // the road scene loads
  }
  ~World() {
    engine.reset();
    GameContext::DestroyManagers();
    window.reset();
  }
  void Frame() {
    if (pilot) pilot->Drive(kFrame);
    engine->Frame(kFrame);  // presenting waits for the frame before
  }

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::Engine> engine;
  engine::RenderSystem* render = nullptr;
  engine::UIRenderer* renderer = nullptr;
  std::unique_ptr<Autopilot> pilot;
};

// The tree walked and turned into draw lists, no GL: what a frame's CPU pays for the UI.
void BM_BuildHudDrawLists(benchmark::State& state) {
  World world(false);
  BuildHud();
  world.Frame();
  std::vector<double> times;
  for (auto _ : state) {
    const auto start = Clock::now();
    world.renderer->BuildFrame();
    const double s = std::chrono::duration<double>(Clock::now() - start).count();
    state.SetIterationTime(s);
    times.push_back(s);
  }
  state.counters["median_ms"] = Percentile(times, 0.5) * 1e3;
  state.counters["graphics"] = world.renderer->stats().graphics;
}

// The UI's input stage of a frame (pointer events, then focus) with two thumbs held still on the
// HUD's driving controls, as through most of a run.
void BM_HudInputWithThumbsHeld(benchmark::State& state) {
  World world(false);
  engine::GameObject* hud = BuildHud();
  int finger = 1;
  for (const char* control : {"btnSteerLeft", "btnThrottleW"}) {
    const Vector2 at = hud->transform()->Find(control)->GetComponent<engine::RectTransform>()->screenCenter();
    engine::Input::InjectPointer(engine::TouchPhase::Began, at, finger++);
  }
  world.Frame();
  world.Frame();  // both fingers held from here on
  engine::UISystem& ui = *engine::UISystem::Active();
  for (auto _ : state) ui.BeginFrame();
}

// Processor time of every thread of the process: the software rasteriser's threads included, and
// unlike the wall clock, not stretched by other programs on a busy machine.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Whole frames with the UI and without it in turn, so that both see the same scene and the same
// load on the machine; `show` switches it, and a frame that waits for the other kind goes untimed.
void RunFrames(benchmark::State& state, World& world, const std::function<void(bool)>& show) {
  std::vector<double> with, without, workWith, workWithout;
  for (auto _ : state) {
    for (const bool shown : {true, false}) {
      show(shown);
      world.Frame();
      const auto start = Clock::now();
      const double work = ProcessSeconds();
      world.Frame();
      const double s = std::chrono::duration<double>(Clock::now() - start).count();
      (shown ? with : without).push_back(s);
      (shown ? workWith : workWithout).push_back(ProcessSeconds() - work);
      if (shown) state.SetIterationTime(s);
    }
  }
  const double withMs = Percentile(with, 0.5) * 1e3, withoutMs = Percentile(without, 0.5) * 1e3;
  state.counters["median_ms"] = withMs;
  state.counters["p99_ms"] = Percentile(with, 0.99) * 1e3;
  state.counters["median_no_ui_ms"] = withoutMs;
  state.counters["ui_added_ms"] = withMs - withoutMs;
  state.counters["ui_share"] = (withMs - withoutMs) / withMs;
  state.counters["ui_added_cpu_ms"] = (Percentile(workWith, 0.5) - Percentile(workWithout, 0.5)) * 1e3;
  show(true);
  world.Frame();
  const engine::UIRenderer::Stats stats = world.renderer->stats();
  state.counters["ui_graphics"] = stats.graphics;
  state.counters["ui_draws"] = stats.drawCalls;
  state.counters["ui_fonts"] = stats.fonts;
}

// The HUD above over a camera's clear picture, shown and hidden: its whole cost, its controls'
// updates and pointer tests included.
void BM_HudOverEmptyScene(benchmark::State& state) {
  World world(false);
  engine::GameObject* hud = BuildHud();
  world.Frame();
  RunFrames(state, world, [hud](bool shown) { hud->SetActive(shown); });
}

// A run on the road with the game's own screens, drawn and not drawn: the controls keep working
// for the autopilot either way.
void BM_RoadWithItsScreens(benchmark::State& state) {
  World world(true);
  RunFrames(state, world, [&world](bool shown) { world.renderer->SetDrawing(shown); });
}

// A bake of the atlas as a screen's first frame asks for it: the type scale's four sizes, regular
// and bold, and three corner radii; the hitch a screen with sizes new to the game costs once.
void BM_AtlasBake(benchmark::State& state) {
  const float scale = static_cast<float>(state.range(0)) / 720.0f;
  int width = 0, height = 0;
  for (auto _ : state) {
    ImFontAtlas fonts;
    engine::UIAtlas atlas(fonts);
    for (const float size : {style::kSmall, style::kBody, style::kTitle, style::kHuge}) {
      for (const auto face : {engine::FontStyle::Normal, engine::FontStyle::Bold})
        atlas.Use(face, static_cast<int>(std::lround(size * scale)));
    }
    for (const float radius : {style::kRadius, 16.0f, 60.0f})
      atlas.UseCorner(static_cast<int>(std::lround(radius * scale)));
    const auto start = Clock::now();
    atlas.Refresh();
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    width = atlas.texture()->width();
    height = atlas.texture()->height();
  }
  state.counters["atlas_width"] = width;
  state.counters["atlas_height"] = height;
}

}  // namespace

BENCHMARK(BM_BuildHudDrawLists)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HudInputWithThumbsHeld)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AtlasBake)->ArgName("height")->Arg(720)->Arg(1080)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HudOverEmptyScene)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RoadWithItsScreens)->UseManualTime()->Iterations(kFrames)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("lu-ui-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  if (!engine::AppFolders::Configure(data.string())) return 1;
  engine::PlayerPrefs::Open((data / "prefs.db").string());
  engine::AudioResources::RegisterFolder("Audio");
  engine::Random::Seed(1);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  engine::PlayerPrefs::Close();
  std::filesystem::remove_all(data);
  return 0;
}
