#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {
class Engine;
class RenderSystem;
class Window;
}  // namespace engine

// The game booted into the garage, drawn offscreen on a data folder of its own, for the tools that
// draw the README's pictures of one part of the game: frames on the simulated clock, the window
// resized, the frame written as a PNG. The data folder goes with the session.
class ShotSession {
 public:
  // The session, or null with the reason in `error`; pictures go into `out`.
  static std::unique_ptr<ShotSession> Open(const std::string& tool, std::filesystem::path out, std::string& error);
  ~ShotSession();
  ShotSession(const ShotSession&) = delete;
  ShotSession& operator=(const ShotSession&) = delete;

  void Run(double seconds);
  // Writes what the screen shows now as `name`.png and names the file on standard output.
  bool Take(const std::string& name);
  // A window of this size, and a few frames for the screens to follow it.
  void Resize(int width, int height);
  // The garage's own screens step aside, so that a picture shows only what is put over them.
  static void HideTheGamesScreens();

 private:
  ShotSession() = default;

  std::filesystem::path out_;
  std::filesystem::path data_;
  std::unique_ptr<engine::Window> window_;
  std::unique_ptr<engine::Engine> engine_;
  engine::RenderSystem* render_ = nullptr;
};
