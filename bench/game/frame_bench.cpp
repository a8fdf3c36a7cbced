// Frame costs of a long autopilot run drawn offscreen, the way a player's machine runs it, with the
// game's UI, HTTP and the simulated ad network: physics step time and render time per frame as
// median, 99th percentile and worst, the frames over 50 ms, the draw calls a frame makes and the
// renderers they draw, the time from start to the first presented frame, and what drawing the UI
// (the run's HUD) adds to the median frame, with the UI's own draw calls and the bakes of its atlas:
// every other pair of frames is drawn without it, so both halves see the same road and the same
// load. The driver draws a frame while the game makes the next, which waits for it: the figures
// are of the second frame of each pair, whose wait is for a frame drawn the same way, and the
// frames over 50 ms are counted among all. Run by hand, pinned to the cores it may use (the
// software rasteriser runs a thread per core):
//   taskset -c 0,1 build/frame_bench [simulated seconds, default 600] [WIDTHxHEIGHT, default 1280x720]
//                                    [--ads-never-answer]
// --ads-never-answer: the consent-region service takes the connection and never answers, the ad
// network never says it is ready and never answers a load. The start then waits for the region
// question's time-out (consent.timeoutSeconds, 3 s) once, before the first frame; the player
// answers the consent dialog, and every frame after that must go on without the network. A minute
// in, the game asks for an interstitial, and half a minute later for a rewarded video, as its
// screens do: the studio's panels stand in, and the driver closes them as a player would.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "bench/support/Percentile.h"
#include "content/Scenes.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/ControlDirectory.h"
#include "engine/ui/UISystem.h"
#include "game/ads/Ads.h"
#include "game/progress/Map.h"
#include "game/run/GameContext.h"
#include "game/run/RunStarter.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench::Percentile;

// Time spent between two marks in the loop: a system that records when its stage reaches it,
// added once before and once after the system measured.
struct Stopwatch {
  Clock::time_point started;
  double frameSeconds = 0.0;  // summed over the frame's stages (several physics steps)
};

class Mark final : public engine::EngineSystem {
 public:
  enum class Stage { Physics, Render };
  Mark(Stopwatch& watch, Stage stage, bool start) : watch_(watch), stage_(stage), start_(start) {}
  void PhysicsStep() override {
    if (stage_ == Stage::Physics) Hit();
  }
  void Render() override {
    if (stage_ == Stage::Render) Hit();
  }

 private:
  void Hit() {
    const auto now = Clock::now();
    if (start_) {
      watch_.started = now;
    } else {
      watch_.frameSeconds += std::chrono::duration<double>(now - watch_.started).count();
    }
  }
  Stopwatch& watch_;
  Stage stage_;
  bool start_;
};

void Report(const char* what, const std::vector<double>& seconds) {
  std::printf("%-16s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what, Percentile(seconds, 0.5) * 1e3,
              Percentile(seconds, 0.99) * 1e3, Percentile(seconds, 1.0) * 1e3);
}

// A loopback port that takes connections and never answers; its address, or empty.
std::string SilentService(int& socketOut) {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (s < 0 || ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(s, 16) != 0 ||
      ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    if (s >= 0) ::close(s);
    return {};
  }
  socketOut = s;
  return "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/region";
}

// As a player taps a control, and the frames that carry it out; false when none is on screen.
bool Tap(engine::Engine& engine, const char* control) {
  const engine::ControlActions* actions = engine::ControlDirectory::FindVisible(control);
  if (!actions || !actions->tap) return false;
  actions->tap();
  engine.Frame(1.0 / 60.0);
  engine.Frame(1.0 / 60.0);
  return true;
}

void ReportCount(const char* what, const std::vector<double>& counts) {
  std::printf("%-16s median %7.0f      p99 %7.0f      max %7.0f\n", what, Percentile(counts, 0.5),
              Percentile(counts, 0.99), Percentile(counts, 1.0));
}

// "1920x1080" into its two numbers; false for anything else.
bool ParseResolution(const char* text, int& width, int& height) {
  char x = 0;
  char rest = 0;
  return std::sscanf(text, "%d%c%d%c", &width, &x, &height, &rest) == 3 && x == 'x' && width > 0 && height > 0;
}

}  // namespace

int main(int argc, char** argv) {
  double simulated = 600.0;
  int width = 1280, height = 720;
  bool adsNeverAnswer = false;
  int positional = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--ads-never-answer") {
      adsNeverAnswer = true;
    } else if (positional == 0) {
      simulated = std::atof(argv[i]);
      ++positional;
    } else if (positional == 1 && ParseResolution(argv[i], width, height)) {
      ++positional;
    } else {
      std::fprintf(stderr, "frame_bench: \"%s\" is not a resolution WIDTHxHEIGHT\n", argv[i]);
      return 2;
    }
  }
  int silent = -1;
  if (adsNeverAnswer) {
    const std::string region = SilentService(silent);
    if (region.empty()) {
      std::fprintf(stderr, "frame_bench: no loopback port for the consent-region service\n");
      return 1;
    }
    engine::Settings::Set("consent.regionUrl", region);
    engine::Settings::Set("adnet.initSeconds", "never");
    engine::Settings::Set("adnet.default.load", "never");
  }
  const auto start = Clock::now();
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("lu-frame-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  if (!engine::AppFolders::Configure(data.string())) return 1;
  engine::PlayerPrefs::Open((data / "prefs.db").string());
  engine::AudioResources::RegisterFolder("Audio");
  engine::Random::Seed(1);

  std::string error;
  auto window = engine::Window::Open({.width = width, .height = height, .offscreen = true, .vsync = false}, error);
  if (!window) {
    std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
    return 1;
  }
  Stopwatch physics, render;
  int code = 0;
  {
    engine::Engine engine;
    engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
    auto& ui = engine.AddSystem<engine::UISystem>();
    engine.AddSystem<Mark>(physics, Mark::Stage::Physics, true);
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<Mark>(physics, Mark::Stage::Physics, false);
    engine.AddSystem<engine::NetSystem>();
    engine.AddSystem<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Options{.headless = true});
    engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{.headless = true});
    engine.AddSystem<Mark>(render, Mark::Stage::Render, true);
    auto& renderer = engine.AddSystem<engine::RenderSystem>(window.get());
    ui.DrawOn(renderer);
    engine.AddSystem<Mark>(render, Mark::Stage::Render, false);
    content::RegisterScenes();
    const auto boot = Clock::now();
    engine.Boot(0);
    const double bootSeconds = std::chrono::duration<double>(Clock::now() - boot).count();
    // The first start asks about personalised ads; the player answers before driving.
    const bool answered = Tap(engine, "btnGDPRClose");
    if (!RunStarter::LoadRun(0, Map::Type::One, error)) {
      std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
      code = 1;
    } else {
      constexpr double kFrame = 1.0 / 60.0;
      Autopilot pilot;
      engine.Frame(kFrame);
      const double firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
      const auto frames = static_cast<size_t>(simulated / kFrame);
      // The figures of the frames drawn with the UI, and the whole frames drawn without it.
      std::vector<double> physicsTimes, renderTimes, frameTimes, drawCalls, drawn, uiDrawCalls, noUiFrameTimes;
      physicsTimes.reserve(frames);
      renderTimes.reserve(frames);
      frameTimes.reserve(frames);
      drawCalls.reserve(frames);
      drawn.reserve(frames);
      uiDrawCalls.reserve(frames);
      noUiFrameTimes.reserve(frames);
      // What the game asks of the ads, by frame.
      struct Request {
        double at;
        std::function<void()> act;
      };
      const std::vector<Request> requests = {
          {60.0, [] { Ads::showAdMobInterstitial(nullptr); }},
          {90.0, [] { Ads::ShowReward(); }},
      };
      size_t nextRequest = 0;
      int over50ms = 0;
      for (size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * kFrame;
        while (nextRequest < requests.size() && requests[nextRequest].at <= at) requests[nextRequest++].act();
        const bool withUi = i / 2 % 2 == 0;
        ui.renderer().SetDrawing(withUi);
        physics.frameSeconds = render.frameSeconds = 0.0;
        const auto before = Clock::now();
        pilot.Drive(kFrame);
        engine.Frame(kFrame);
        const double frame = std::chrono::duration<double>(Clock::now() - before).count();
        if (frame > 0.050) ++over50ms;
        if (i % 2 == 0) continue;  // waited for a frame drawn the other way
        if (!withUi) {
          noUiFrameTimes.push_back(frame);
          continue;
        }
        frameTimes.push_back(frame);
        physicsTimes.push_back(physics.frameSeconds);
        renderTimes.push_back(render.frameSeconds);
        drawCalls.push_back(renderer.lastFrameStats().drawCalls);
        drawn.push_back(renderer.lastFrameStats().drawn);
        uiDrawCalls.push_back(ui.renderer().stats().drawCalls);
      }
      std::printf("%.0f simulated seconds, %zu frames at %dx%d offscreen, half of them without the UI%s\n",
                  simulated, frames, width, height,
                  adsNeverAnswer ? ", ads and the consent-region service never answering" : "");
      std::printf("first frame presented %.3f s after start (the first scene's start %.3f s; consent dialog %s)\n",
                  firstFrame, bootSeconds, answered ? "answered" : "not shown");
      std::printf("frames over 50 ms: %d\n", over50ms);
      Report("physics/frame", physicsTimes);
      Report("render/frame", renderTimes);
      Report("whole frame", frameTimes);
      ReportCount("draw calls", drawCalls);
      ReportCount("renderers drawn", drawn);
      Report("frame, no UI", noUiFrameTimes);
      const double withUi = Percentile(frameTimes, 0.5), withoutUi = Percentile(noUiFrameTimes, 0.5);
      std::printf("the UI adds %.3f ms to the median frame (%.1f %% of it)\n", (withUi - withoutUi) * 1e3,
                  100.0 * (withUi - withoutUi) / withUi);
      ReportCount("UI draw calls", uiDrawCalls);
      std::printf("the UI's atlas of texts and shapes baked %d times\n", ui.renderer().stats().bakes);
      std::printf("autopilot %s\n", pilot.Summary().dump().c_str());
    }
  }
  GameContext::DestroyManagers();
  engine::PlayerPrefs::Close();
  window.reset();
  std::filesystem::remove_all(data);
  if (silent >= 0) ::close(silent);
  return code;
}
