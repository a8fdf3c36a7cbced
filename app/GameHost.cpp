/*
 * Carries out one launch of the game from parsed options: it checks the inputs, locks the data
 * folder, builds the engine and its systems, steps frames and writes the report. Run takes these
 * stages in order, and a stage that fails ends it with an exit code, leaving the destructor to
 * release what was already built. Both frame loops keep one order: script, autopilot, replay,
 * engine frame, screenshots. What the script and the autopilot do therefore comes before the frame
 * it is meant for. The engine owns its systems, and the renderer and replay pointers kept here are
 * borrowed from it.
 */
#include "app/GameHost.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <string_view>

#include <nlohmann/json.hpp>

#include <SDL.h>

#include "app/LogOutput.h"
#include "content/Scenes.h"
#include "content/ui/UiKit.h"
#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/StateReport.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Key.h"
#include "engine/input/Screen.h"
#include "engine/net/NetSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StopSignals.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/SimulatedAdNetwork.h"
#include "engine/ui/UISystem.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySystem.h"
#include "game/run/GameContext.h"
#include "game/run/RunStarter.h"

namespace {

// Headless frames are offered this fixed length instead of a measured one, so the stepping does
// not depend on how fast the machine is.
constexpr double kHeadlessFrame = 1.0 / 60.0;
// The preference store and the replays, in the data folder.
constexpr const char* kPrefsFile = "/prefs.db";
constexpr const char* kReplaysFolder = "/replays";

constexpr const char* kNoDisplay = "there is no display to open the game's window on";

// A variable that is set but empty counts as absent, so "DISPLAY=" is treated like no display at
// all.
bool EnvironmentHas(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Why no window can be shown, or empty. With no display SDL falls back to drawing offscreen, a
// window nobody would see; so SDL's choice of video driver is probed before any window is made.
// With no display named at all the answer comes from the environment alone, before SDL's probes
// print complaints of their own.
std::string NoDisplay() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver && std::string_view(driver) == "offscreen") return {};  // the player's own choice
#if defined(__linux__) && !defined(__ANDROID__)
  // Applies only when no driver was named: a driver the player asked for may need neither
  // variable, so it goes on to the real probe below.
  if (!driver && !EnvironmentHas("DISPLAY") && !EnvironmentHas("WAYLAND_DISPLAY")) return kNoDisplay;
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::string(kNoDisplay) + " (" + SDL_GetError() + ")";
  // SDL knows its current driver only while the video subsystem is up, so the verdict is stored
  // before the subsystem is closed again.
  const std::string_view chosen = SDL_GetCurrentVideoDriver();
  const bool unseen = chosen == "offscreen" || chosen == "dummy";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return unseen ? kNoDisplay : std::string();
}

nlohmann::json PrefsJson() {
  nlohmann::json prefs = nlohmann::json::object();
  for (const engine::PrefEntry& e : engine::PlayerPrefs::Entries()) {
    switch (e.type) {
      case engine::PrefEntry::Type::Int: prefs[e.key] = e.intValue; break;
      case engine::PrefEntry::Type::Float: prefs[e.key] = e.floatValue; break;
      case engine::PrefEntry::Type::String: prefs[e.key] = e.stringValue; break;
    }
  }
  return prefs;
}

}  // namespace

GameHost::GameHost(RunOptions options) : options_(std::move(options)) {}

// Run shuts down by itself once its frame loop has ended; this call covers its early returns,
// which leave the stages done so far in place.
GameHost::~GameHost() { Shutdown(); }

int GameHost::Run() {
  // Ctrl+C and kill end the frame and then the run as a quit does; SDL is kept from taking them.
  engine::StopSignals::Install();
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");

  // Bad input fails before anything is touched.
  std::string error;
  if (!options_.CheckOutputs(error)) return Fail(2, error);
  if (!options_.scriptFile.empty()) {
    script_ = InputScript::Open(options_.scriptFile, error);
    if (!script_) return Fail(2, error);
  }
  std::optional<Replay> watch;  // --replay, read before anything starts
  if (!options_.replayFile.empty()) {
    watch = ReplayFile::Read(options_.replayFile, error);
    if (!watch) return Fail(2, error);
  }
  if (!TakeDataFolder(error)) return Fail(1, error);
  // Opened only once the folder lock is held, so a launch refused because another game is running
  // never opens the log file. The log is also told when the report or the events go to standard
  // output.
  log_ = std::make_unique<LogOutput>(
      LogOutput::Options{.file = options_.logFile,
                         .showInfo = !options_.headless,
                         .stdoutTaken = options_.reportFile == "-" || options_.eventsFile == "-"},
      error);
  if (!log_->ok()) return Fail(2, error);
  if (!Prepare(error)) return Fail(1, error);
  // Needs the engine that Prepare has booted. A failure counts as bad input, code 2, because the
  // map and mode come from the command line.
  if (options_.run && !StartRun(error)) return Fail(2, "--run: " + error);
  if (watch && !replay_->Watch(std::move(*watch), options_.replayFile, error)) {
    return Fail(2, "the replay \"" + options_.replayFile + "\" is refused: " + error);
  }

  int code = options_.headless ? RunHeadless() : RunWindow();
  // The report is written even when the loop ended with an error, and a failed write changes the
  // exit code only if it was still 0.
  if (!WriteReport() && code == 0) code = 1;
  // Read before Shutdown destroys the engine; the message about a missed screenshot needs it
  // afterwards.
  const double endedAt = engine::Time::RealtimeSinceStartup();
  Shutdown();
  // A run stopped by SIGINT (2) returns 130 and one stopped by SIGTERM (15) returns 143. An
  // earlier error code wins over the signal, and the signal wins over a missed screenshot.
  if (const int signal = engine::StopSignals::Received(); signal && code == 0) return 128 + signal;
  // Shots still left mean the run ended too early for them: with --seconds 10 and a shot at 12,
  // the loop stops at 10 and the exit code is 1.
  if (code == 0 && nextScreenshot_ < options_.screenshots.size()) {
    const RunOptions::Screenshot& shot = options_.screenshots[nextScreenshot_];
    return Fail(1, "the run ended at " + SecondsText(endedAt) + ", before the screenshot at " +
                       SecondsText(shot.at) + " (" + shot.file + ")");
  }
  return code;
}

int GameHost::Fail(int code, const std::string& error) {
  std::cerr << "lu: " << error << "\n";
  return code;
}

bool GameHost::TakeDataFolder(std::string& error) {
  if (!engine::AppFolders::Configure(options_.dataDir)) {
    error = "cannot use the data folder \"" + engine::AppFolders::DataFolder() + "\"";
    return false;
  }
  std::string holder;
  // Kept in a member so that the lock covers the preference store for as long as it is open. On
  // refusal, holder supplies the detail shown in the message.
  lock_ = engine::FolderLock::Acquire(engine::AppFolders::DataFolder(), holder);
  if (!lock_) {
    error = "the game is already running on the data folder \"" + engine::AppFolders::DataFolder() + "\" (" +
            holder + "); one game at a time keeps its progress";
    return false;
  }
  return true;
}

bool GameHost::Prepare(std::string& error) {
  engine::Application::SetHeadless(options_.headless);
  const std::string& data = engine::AppFolders::DataFolder();
  engine::Settings::Load(data + "/settings.json");
  // Applied after the settings file is loaded, so a value from the command line overrides the one
  // in the file.
  for (const auto& [key, value] : options_.settings) engine::Settings::Set(key, value);
  engine::AnalyticsClient& analytics = engine::AnalyticsClient::DefaultInstance();
  if (options_.eventsFile == "-") {
    analytics.SetEventsStream(std::cout);
  } else if (!options_.eventsFile.empty() && !analytics.SetEventsFile(options_.eventsFile)) {
    error = "cannot write the events file \"" + options_.eventsFile + "\"";
    return false;
  }
  engine::PlayerPrefs::Open(data + kPrefsFile);

  // Headless runs repeat exactly by default; a windowed game gets a fresh seed each launch.
  engine::Random::Seed(options_.seed.value_or(options_.headless ? 1 : std::random_device{}()));

  engine::AudioResources::RegisterFolder("Audio");

  // A headless run renders only when it has screenshots to take, offscreen.
  if (!options_.headless || !options_.screenshots.empty()) {
    engine::WindowOptions windowOptions;
    windowOptions.offscreen = options_.headless;
    windowOptions.vsync = !options_.headless;
    // A headless run draws offscreen and needs no display, so the probe is skipped for it.
    const std::string noDisplay = options_.headless ? std::string() : NoDisplay();
    if (noDisplay.empty()) {
      window_ = engine::Window::Open(windowOptions, error);
    } else {
      error = noDisplay;
    }
    if (!window_) {
      if (!options_.headless) {
        error +=
            "\nPlay headless instead:   ./run --headless --run 0:0 --autopilot --seconds 60 --report -"
            "\nor take a picture of it: ./run --headless --run 0:0 --autopilot --seconds 10 --screenshot 10:shot.png";
      }
      return false;
    }
  }
  engine_ = std::make_unique<engine::Engine>();
  AddSystems();
  ConnectScriptDevices();

  // The section captures this and reads the engine when a report is built, so Shutdown has to
  // remove it before the engine goes.
  reportSection_ = engine::StateReport::Add([this](nlohmann::json& report) {
    const engine::TimeState& t = engine_->time();
    report["scene"] = engine_->activeScene().name;
    report["timeScale"] = t.timeScale;
    report["realTime"] = t.realtime;
    report["frames"] = t.frameCount;
    report["physicsSteps"] = t.physicsSteps;
    report["prefs"] = PrefsJson();
    if (autopilot_) report["autopilot"] = autopilot_->Summary();
  });
  if (options_.autopilot) autopilot_.emplace();

  content::RegisterScenes();
  // Comes last, since the first scene needs the systems and the registered scenes in place.
  engine_->Boot(0);
  return true;
}

bool GameHost::StartRun(std::string& error) {
  return RunStarter::LoadRun(options_.run->map, static_cast<Map::Type>(options_.run->mode), error);
}

void GameHost::AddSystems() {
  // Input first, so its events reach everything else in the same frame; the renderer last.
  auto& input = engine_->AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = !options_.headless});
  // Only a window on screen gets events; the offscreen one of a headless run has no user. The
  // listener reads window_ on each event, which works because the window outlives the engine.
  if (window_ && !options_.headless) {
    input.AddEventListener([this](const SDL_Event& e) { window_->HandleEvent(e); });
  }
  // Right after the input: it keeps or gives each frame's input before anything acts on it.
  const std::string& data = engine::AppFolders::DataFolder();
  // The paths match the store opened in Prepare. A headless replay quits after playback because,
  // without --seconds, the headless loop sets no time limit of its own.
  replay_ = &engine_->AddSystem<ReplaySystem>(ReplaySystem::Options{
      .folder = data + kReplaysFolder,
      .prefsFile = data + kPrefsFile,
      .quitAfterPlayback = options_.headless && !options_.replayFile.empty()});
  // The UI hears this frame's fingers and keys before anything acts on them.
  auto& ui = engine_->AddSystem<engine::UISystem>();
  engine_->AddSystem<engine::PhysicsWorld>();
  engine_->AddSystem<engine::NetSystem>();
  // Before the renderer: the test ads it shows are brought up to date before each frame is drawn.
  engine_->AddSystem<engine::SimulatedAdNetwork>(engine::SimulatedAdNetwork::Options{.headless = options_.headless});
  engine_->AddSystem<engine::AudioSystem>(engine::AudioSystem::Options{.headless = options_.headless});
  // The window is null in a headless run without screenshots. The renderer is created last, so the
  // UI system, added earlier, is connected to it only afterwards.
  render_ = &engine_->AddSystem<engine::RenderSystem>(window_.get());
  ui.DrawOn(*render_);
  ui.renderer().focusStyle.color = content::ui::style::kAccent;
}

void GameHost::ConnectScriptDevices() {
  devices_.quit = [this] { engine_->RequestQuit(); };
  devices_.tilt = [](engine::Vector3 g) { engine::Input::SetAcceleration(g); };
  // Lets a script's key name be checked without pressing anything; the key action below ignores a
  // name it cannot resolve.
  devices_.knowsKey = [](const std::string& name) { return engine::KeyFromName(name).has_value(); };
  devices_.key = [](const std::string& name, bool down) {
    if (auto key = engine::KeyFromName(name)) engine::Input::InjectKey(*key, down);
  };
  // The phase is an index into the table below and must be 0 (down), 1 (moved) or 2 (up).
  devices_.pointer = [](int phase, engine::Vector2 at) {
    const engine::TouchPhase phases[] = {engine::TouchPhase::Began, engine::TouchPhase::Moved,
                                         engine::TouchPhase::Ended};
    engine::Input::InjectPointer(phases[phase], at);
  };
  // A window follows the script's screen, so screenshots show that screen (portrait, 1080p).
  devices_.screen = [this](int width, int height) {
    if (window_) {
      window_->SetSize(width, height);
    } else {
      engine::Screen::SetSize(width, height);
    }
  };
}

// Uses the same comparison and the same 1e-9 slack as TakeScreenshots, so a frame about to be
// captured has been drawn. For a shot at 10 s, the 1/60 s frame starting at about 9.983 s
// qualifies, and the slack absorbs the rounding of summed sixtieths.
bool GameHost::ScreenshotDueAfter(double frameSeconds) const {
  const auto& shots = options_.screenshots;
  return nextScreenshot_ < shots.size() &&
         shots[nextScreenshot_].at <= engine::Time::RealtimeSinceStartup() + frameSeconds + 1e-9;
}

bool GameHost::TakeScreenshots() {
  const auto& shots = options_.screenshots;
  // Only the next entry is examined, so a shot listed after a later one waits for that one.
  // Several shots due together are all captured from the same frame.
  while (nextScreenshot_ < shots.size() &&
         shots[nextScreenshot_].at <= engine::Time::RealtimeSinceStartup() + 1e-9) {
    if (!render_->CaptureFrame(shots[nextScreenshot_].file)) return false;
    ++nextScreenshot_;
  }
  return true;
}

bool GameHost::PlayScript() {
  if (!script_) return true;
  std::string error;
  if (script_->RunDue(engine::Time::RealtimeSinceStartup(), devices_, error)) return true;
  engine::Log::Error("Script: " + error);  // on standard error as well
  return false;
}

int GameHost::RunHeadless() {
  // Without --seconds the end is negative and the time check in the loop is skipped.
  const double end = options_.seconds.value_or(-1.0);
  while (!engine_->quitRequested() && !engine::StopSignals::Received()) {
    // Tested before the frame, so --seconds 0 runs no frame, while a shot due exactly at the end
    // has already been taken after the previous one.
    if (end >= 0.0 && engine::Time::RealtimeSinceStartup() + 1e-9 >= end) break;
    if (!PlayScript()) return 3;
    // While a replay is being watched the autopilot stays out, so that it does not steer against
    // the recorded input.
    if (autopilot_ && !ReplaySystem::Watching()) autopilot_->Drive(kHeadlessFrame);
    // The replay system decides the frame's real length, which may differ from the one offered; an
    // empty result ends the loop normally with code 0.
    const std::optional<double> delta = replay_->BeforeFrame(kHeadlessFrame);
    if (!delta) break;
    // Only the frames that are captured are drawn.
    if (render_) render_->SetDrawing(ScreenshotDueAfter(*delta));
    engine_->Frame(*delta);
    if (!TakeScreenshots()) return 1;
  }
  return 0;
}

int GameHost::RunWindow() {
  const double end = options_.seconds.value_or(-1.0);
  const uint64_t frequency = SDL_GetPerformanceFrequency();
  uint64_t last = SDL_GetPerformanceCounter();
  // The first frame counts as one display frame rather than the start-up time.
  double delta = 1.0 / 60.0;
  while (!engine_->quitRequested() && !window_->closeRequested() && !engine::StopSignals::Received()) {
    if (end >= 0.0 && engine::Time::RealtimeSinceStartup() + 1e-9 >= end) break;
    if (!PlayScript()) return 3;
    if (autopilot_ && !ReplaySystem::Watching()) autopilot_->Drive(delta);
    const std::optional<double> frame = replay_->BeforeFrame(delta);
    if (!frame) break;
    engine_->Frame(*frame);
    if (!TakeScreenshots()) return 1;
    const uint64_t now = SDL_GetPerformanceCounter();
    // Spans the whole pass through the loop, including any wait for the display, and becomes the
    // length of the next frame. At a frequency of 1,000,000 ticks per second, 16,700 ticks give
    // 0.0167 s.
    delta = static_cast<double>(now - last) / static_cast<double>(frequency);
    last = now;
  }
  return 0;
}

bool GameHost::WriteReport() {
  // With no report asked for, or no engine to describe, there is nothing to write and that counts
  // as success.
  if (options_.reportFile.empty() || !engine_) return true;
  const std::string text = engine::StateReport::Build().dump(2) + "\n";
  if (options_.reportFile == "-") {
    std::cout << text << std::flush;
    return true;
  }
  std::ofstream out(options_.reportFile, std::ios::trunc);
  out << text;
  // A file that could not be opened leaves the stream failed, and writing to it keeps it so; this
  // one test therefore covers the open as well.
  if (!out) {
    std::cerr << "lu: cannot write the report \"" << options_.reportFile << "\"\n";
    return false;
  }
  return true;
}

// Takes things down in order of dependence: the report section that reads the engine, the borrowed
// pointers into it, the engine, then the window its renderer draws into. Zero marks the section as
// already removed, so a second call skips that step.
void GameHost::Shutdown() {
  if (reportSection_) engine::StateReport::Remove(reportSection_);
  reportSection_ = 0;
  render_ = nullptr;
  replay_ = nullptr;
  engine_.reset();
  window_.reset();
  GameContext::DestroyManagers();
  engine::PlayerPrefs::Close();
  lock_.reset();  // last: the store is saved and closed
}
