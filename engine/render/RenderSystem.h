#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Matrix4x4.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RenderSettings.h"

namespace engine {

class Camera;
class Material;
class RenderTexture;
class ScreenImage;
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
// The frame is drawn straight into the window, with no copy; a desktop window's last frame is read
// back from its back buffer. An offscreen window (headless runs, tests) draws into a target of its
// size instead, from which the last frame can be read back at any time (screenshots, tests).
//
// A camera draws what it sees in few instanced draw calls (see DrawQueue); the buffers behind it
// are reused, so a steady scene allocates nothing.
//
// Add it last, so the frame shows what every other system did. The window must outlive it.
class RenderSystem final : public EngineSystem {
 public:
  struct Stats {
    int cameras = 0;
    int drawCalls = 0;
    int drawn = 0;   // renderers drawn, counted once for every camera that shows them
    int culled = 0;  // renderers outside a camera's view, counted for each camera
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

  // The last frame drawn; empty before the first frame, without a window, and on screen under
  // OpenGL ES, whose swap may discard the frame once it is shown.
  FramePixels ReadFrame() const;
  // What cameras drew into a render texture.
  FramePixels ReadTexture(const RenderTexture& texture) const;
  // Writes the last frame as a PNG; false (and a log line) when there is none or the file cannot
  // be written.
  bool CaptureFrame(const std::string& path) const;

 private:
  struct Gpu;
  struct SurfaceProgram;
  // The pixels of its target a camera draws into.
  struct ViewRect {
    int x = 0, y = 0, width = 0, height = 0;
  };
  // What one camera draws with: its pixels in the target and its matrices.
  struct View {
    ViewRect rect;
    Vector3 eye;
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
  };
  // GL state as the camera's draws left it, so that only changes are sent.
  struct DrawState {
    const SurfaceProgram* program = nullptr;
    const Material* material = nullptr;
    int facing = -1;  // 0 both faces, 1 clockwise fronts, 2 counter-clockwise
  };

  void CollectCameras();
  static ViewRect ViewRectOf(const Camera& camera, int targetWidth, int targetHeight);
  // The first camera drawn into the frame paints all of it before anything else.
  bool FirstCameraClearsFrame(int width, int height) const;
  // The frame's target, then the same with a viewport over all of it.
  bool BindFrameTarget() const;
  bool BindFrame() const;

  // The phases of one camera's picture, in order.
  void DrawCamera(const Camera& camera);
  bool BeginCamera(const Camera& camera, View& view);
  void CollectVisible(const Camera& camera, const View& view);
  void UploadInstances();
  void SetFrameUniforms(const View& view);
  void DrawOpaque();
  void DrawTransparent();
  void DrawBatches(const std::vector<DrawQueue::Batch>& batches);
  void UseMaterial(const Material& material, bool mirrored);
  static void EndCamera();

  void DrawScreenImages();

  Window* window_;
  std::unique_ptr<Gpu> gpu_;
  RenderSettings settings_;
  Stats stats_;
  std::vector<std::pair<int, std::function<void()>>> overlays_;
  int nextOverlayId_ = 1;
  // Kept from frame to frame so drawing allocates nothing.
  std::vector<const Camera*> cameras_;  // this frame's, in drawing order
  DrawQueue queue_;
  DrawState state_;
  std::vector<const ScreenImage*> images_;
  bool framed_ = false;  // a frame has been drawn
  bool drawing_ = true;
};

}  // namespace engine
