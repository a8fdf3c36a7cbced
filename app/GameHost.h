#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/Autopilot.h"
#include "app/InputScript.h"
#include "app/RunOptions.h"
#include "engine/platform/FolderLock.h"

namespace engine {
class Engine;
class RenderSystem;
class Window;
}  // namespace engine
class LogOutput;
class ReplaySystem;

// Sets up one run of the game from its command line (folders, settings, preferences, the engine
// and its systems, the content), drives the frames headless or in a window, and shuts down cleanly.
class GameHost {
 public:
  explicit GameHost(RunOptions options);
  ~GameHost();

  // The process exit code: 0 done, 1 failure, 2 bad input (flags or script), 3 a script action
  // that could not be carried out, 128 + N stopped by signal N (SIGINT, SIGTERM) after saving and
  // writing the report.
  int Run();

 private:
  // Says what is wrong on standard error and returns the exit code.
  static int Fail(int code, const std::string& error);
  // Sets up the data folder and locks it against a second game.
  bool TakeDataFolder(std::string& error);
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
  std::optional<engine::FolderLock> lock_;
  std::unique_ptr<LogOutput> log_;
  std::unique_ptr<engine::Window> window_;  // outlives the engine, whose renderer draws into it
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
  size_t nextScreenshot_ = 0;
  std::optional<InputScript> script_;
  ScriptDevices devices_;
  std::optional<Autopilot> autopilot_;
  ReplaySystem* replay_ = nullptr;
  int reportSection_ = 0;
};
