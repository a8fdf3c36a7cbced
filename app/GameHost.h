#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "app/RunOptions.h"

namespace engine {
class Engine;
class RenderSystem;
class Window;
}  // namespace engine
class LogOutput;

// Sets up one run of the game from its command line (folders, settings, preferences, the engine
// and its systems, the content), drives the frames headless or in a window, and shuts down cleanly.
class GameHost {
 public:
  explicit GameHost(RunOptions options);
  ~GameHost();

  // The process exit code: 0 done, 1 failure, 2 bad input (flags or script), 3 a script action
  // that could not be carried out.
  int Run();

 private:
  bool Prepare(std::string& error);
  // Starts the run of --run, as the map screen would.
  bool StartRun(std::string& error);
  void AddSystems();
  void ConnectScriptDevices();
  int RunHeadless();
  int RunWindow();
  // Runs the script's due actions; false ends the run with exit code 3.
  bool PlayScript();
  // A screenshot falls due by the end of a frame of that length starting now.
  bool ScreenshotDueAfter(double frameSeconds) const;
  // Writes the screenshots that are due after a frame; false when one cannot be written.
  bool TakeScreenshots();
  bool WriteReport();
  void Shutdown();

  RunOptions options_;
  std::unique_ptr<LogOutput> log_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine, whose renderer draws into it
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  size_t nextScreenshot_ = 0;
  std::optional<InputScript> script_;
  ScriptDevices devices_;
  std::optional<Autopilot> autopilot_;
  int reportSection_ = 0;
};
