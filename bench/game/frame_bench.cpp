// Frame costs of a long autopilot run drawn offscreen at 1280x720, the way a player's machine runs
// it: physics step time and render time per frame as median and 99th percentile, and the time from
// start to the first presented frame. Run by hand:
//   build/frame_bench [simulated seconds, default 600]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "content/Scenes.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include "engine/input/InputDevices.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "game/progress/Map.h"
#include "game/run/GameContext.h"
#include "game/run/RunStarter.h"

namespace {

using Clock = std::chrono::steady_clock;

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

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const auto i = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
  return values[i];
}

void Report(const char* what, const std::vector<double>& seconds) {
  std::printf("%-16s median %7.3f ms   p99 %7.3f ms   max %7.3f ms\n", what, Percentile(seconds, 0.5) * 1e3,
              Percentile(seconds, 0.99) * 1e3, Percentile(seconds, 1.0) * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
  const double simulated = argc > 1 ? std::atof(argv[1]) : 600.0;
  const auto start = Clock::now();
  const std::filesystem::path data = std::filesystem::temp_directory_path() / ("lu-frame-bench-" + std::to_string(getpid()));
  std::filesystem::create_directories(data);
  if (!engine::AppFolders::Configure(data.string())) return 1;
  engine::PlayerPrefs::Open((data / "prefs.db").string());
  engine::AudioResources::RegisterFolder("Audio");
  engine::Random::Seed(1);

  std::string error;
  auto window = engine::Window::Open({.width = 1280, .height = 720, .offscreen = true, .vsync = false}, error);
  if (!window) {
    std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
    return 1;
  }
  Stopwatch physics, render;
  int code = 0;
  {
    engine::Engine engine;
    engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
    engine.AddSystem<Mark>(physics, Mark::Stage::Physics, true);
    engine.AddSystem<engine::PhysicsWorld>();
    engine.AddSystem<Mark>(physics, Mark::Stage::Physics, false);
    engine.AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{.headless = true});
    engine.AddSystem<Mark>(render, Mark::Stage::Render, true);
    engine.AddSystem<engine::RenderSystem>(window.get());
    engine.AddSystem<Mark>(render, Mark::Stage::Render, false);
    content::RegisterScenes();
    engine.Boot(0);
    if (!RunStarter::LoadRun(0, Map::Type::One, error)) {
      std::fprintf(stderr, "frame_bench: %s\n", error.c_str());
      code = 1;
    } else {
      constexpr double kFrame = 1.0 / 60.0;
      Autopilot pilot;
      engine.Frame(kFrame);
      const double firstFrame = std::chrono::duration<double>(Clock::now() - start).count();
      const auto frames = static_cast<size_t>(simulated / kFrame);
      std::vector<double> physicsTimes, renderTimes, frameTimes;
      physicsTimes.reserve(frames);
      renderTimes.reserve(frames);
      frameTimes.reserve(frames);
      for (size_t i = 0; i < frames; ++i) {
        physics.frameSeconds = render.frameSeconds = 0.0;
        const auto before = Clock::now();
        pilot.Drive(kFrame);
        engine.Frame(kFrame);
        frameTimes.push_back(std::chrono::duration<double>(Clock::now() - before).count());
        physicsTimes.push_back(physics.frameSeconds);
        renderTimes.push_back(render.frameSeconds);
      }
      std::printf("%.0f simulated seconds, %zu frames at 1280x720 offscreen\n", simulated, frames);
      std::printf("first frame presented %.3f s after start\n", firstFrame);
      Report("physics/frame", physicsTimes);
      Report("render/frame", renderTimes);
      Report("whole frame", frameTimes);
      std::printf("autopilot %s\n", pilot.Summary().dump().c_str());
    }
  }
  GameContext::DestroyManagers();
  engine::PlayerPrefs::Close();
  window.reset();
  std::filesystem::remove_all(data);
  return code;
}
