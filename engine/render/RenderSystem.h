#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class RenderTexture;
class Window;

// Pixels read back from the GPU: RGBA, 8 bits a channel, top row first.
struct FramePixels {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  // The pixel at (x, y) counted from the top left; {0, 0, 0, 0} outside.
  std::array<uint8_t, 4> At(int x, int y) const;
};

// Draws the scene each frame: every enabled camera in turn (render-texture cameras first, then by
// depth), then the screen images, then the overlay hooks (the UI), and shows the result in the
// window. Without a window it draws nothing, so headless runs pay nothing for it.
//
// The frame is drawn into an offscreen target the size of the window and copied to the window at
// the end, so the last frame can be read back at any time (screenshots, tests).
//
// Add it last, so the frame shows what every other system did. The window must outlive it.
class RenderSystem final : public EngineSystem {
 public:
  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int culled = 0;  // renderers outside every camera's view
  };

  explicit RenderSystem(Window* window);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  void Render() override;

  // Off, frames are not drawn at all (a headless run draws only the frames it captures).
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }

  RenderSettings& settings() { return settings_; }
  const Stats& lastFrameStats() const { return stats_; }
  Window* window() const { return window_; }

  // Hooks drawing 2D over the finished 3D frame, in the order added; the frame's target is bound
  // with a full-window viewport. Returns an id for RemoveOverlay.
  int AddOverlay(std::function<void()> draw);
  void RemoveOverlay(int id);

  // The last frame drawn; empty before the first frame or without a window.
  FramePixels ReadFrame() const;
  // What cameras drew into a render texture.
  FramePixels ReadTexture(const RenderTexture& texture) const;
  // Writes the last frame as a PNG; false (and a log line) when there is none or the file cannot
  // be written.
  bool CaptureFrame(const std::string& path) const;

 private:
  struct Gpu;

  void DrawCamera(const Camera& camera);
  void DrawScreenImages();

  Window* window_;
  std::unique_ptr<Gpu> gpu_;
  RenderSettings settings_;
  Stats stats_;
  std::vector<std::pair<int, std::function<void()>>> overlays_;
  std::vector<const Camera*> cameras_;  // this frame's, in drawing order; kept so a frame allocates none
  int nextOverlayId_ = 1;
  bool framed_ = false;  // a frame has been drawn
  bool drawing_ = true;
};

}  // namespace engine
