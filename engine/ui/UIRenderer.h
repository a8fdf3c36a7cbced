#pragma once

#include <functional>
#include <memory>

#include "engine/core/Color.h"

namespace engine {

class RenderSystem;
class Texture;

// Draws the retained UI over the finished 3D frame, and runs the immediate-mode overlays.
//
// Every enabled canvas, back to front, is drawn in the order of its tree (a parent under its
// children, siblings in order, inactive objects and nested canvases skipped) into a Dear ImGui
// draw list: images in a plain colour (rounded or not), pictures, bars and radial fills; texts in
// DejaVu Sans at the pixel size they appear at; rectangle masks as clip rectangles; canvas groups'
// alpha and the controls' state tints; then an outline around the control with the keyboard and
// gamepad focus. The renderer's overlay hook hands the lists to its UI batch. Texts and plain
// shapes share one atlas, so a draw call is spent only where a picture or a clip changes.
//
// Immediate-mode overlays run in the same ImGui frame, after the retained UI, and draw over it
// with ImGui calls; ImGui's pointer follows the first finger down, else the mouse. The retained
// UI keeps its own event path. Frames that are not drawn (a headless run between its screenshots)
// run only the overlays, with no GL at all.
class UIRenderer {
 public:
  struct FocusStyle {
    Color color{0.98f, 0.62f, 0.1f, 1.0f};  // the accent
    float width = 4.0f;                     // reference units
    float outset = 5.0f;                    // reference units between the control and the line
  };
  struct Stats {
    int graphics = 0;   // laid out in the last frame built
    int drawCalls = 0;  // in the last frame drawn
    int fonts = 0;      // sizes baked
    int bakes = 0;      // of the atlas of texts and shapes, so far
  };

  UIRenderer();
  ~UIRenderer();
  UIRenderer(const UIRenderer&) = delete;
  UIRenderer& operator=(const UIRenderer&) = delete;

  // Draws the UI in the frames `render` draws from now on. The renderer may be gone before this.
  void DrawOn(RenderSystem& render);
  // Builds the frame's draw lists: after every update of the frame, before the renderer draws.
  void BuildFrame();

  // Off, the UI works as ever but is not drawn: the 3D view alone (a picture of the road, a
  // measure of what the UI costs). The immediate-mode overlays still run.
  void SetDrawing(bool drawing) { drawing_ = drawing; }
  bool drawing() const { return drawing_; }

  // Runs `draw` once a frame inside the ImGui frame. Returns an id for RemoveImmediate.
  int AddImmediate(std::function<void()> draw);
  void RemoveImmediate(int id);
  // What ImGui's calls take as the id of a picture (ImGui::Image, ImGui::ImageButton).
  static void* TextureId(const Texture& texture) { return const_cast<Texture*>(&texture); }

  FocusStyle focusStyle;
  Stats stats() const;

 private:
  struct Frame;

  Frame& frame();

  // Shared with the renderer's overlay hook, which draws nothing once this is gone.
  std::shared_ptr<Frame> frame_;
  bool drawing_ = true;
};

}  // namespace engine
