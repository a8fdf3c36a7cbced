#pragma once

#include <imgui.h>

#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/ui/Geometry2D.h"

namespace engine {

class Image;
class Text;
class UIAtlas;

// A rectangle of the screen as ImGui clips: x0, y0, x1, y1 in pixels, y down.
using ClipRect = ImVec4;

// The screen rectangle a rectangle of some own space covers, turned or not.
ClipRect ScreenBounds(const Affine2& toScreen, const Rect& rect);

// One graphic of the retained UI, as the walk down its canvas's tree found it.
struct UIDrawItem {
  const Image* image = nullptr;
  const Text* text = nullptr;
  Affine2 toScreen;  // own space → screen pixels, y down
  Rect rect;         // own space
  ClipRect clip;
  float alpha = 1.0f;          // of the canvas groups above
  float pixelsPerUnit = 1.0f;  // the canvas's scale
};

// The outline around the control with the keyboard and gamepad focus.
struct UIFocusRing {
  Affine2 toScreen;
  Rect rect;
  ClipRect clip;
  float alpha = 1.0f;
  float cornerRadius = 0.0f;  // the control's, reference units
  Color color;
  float width = 0.0f;   // reference units
  float outset = 0.0f;  // between the control and the line, reference units
};

// Writes the retained UI's graphics into an ImGui draw list: texts and plain shapes from the
// atlas (glyphs, rounded corners, the white pixel), pictures from their own textures.
class UIPainter {
 public:
  // Room for the outlines of the shapes drawn as polygons (turned, or a radial fill), kept from
  // frame to frame so that painting asks for no memory.
  struct Scratch {
    std::vector<Vector2> outline;
    std::vector<ImVec2> points;
  };

  // Chooses a text's size and lines (the text keeps them), or asks for the corner a rounded image
  // needs; false when something it uses is not baked yet (it is then drawn from what is, until the
  // next bake).
  static bool Prepare(const UIDrawItem& item, UIAtlas& atlas);

  UIPainter(ImDrawList& list, UIAtlas& atlas, Scratch& scratch) : list_(list), atlas_(atlas), scratch_(scratch) {}
  // Leaves the list's clip as it found it.
  ~UIPainter();
  UIPainter(const UIPainter&) = delete;
  UIPainter& operator=(const UIPainter&) = delete;

  void Draw(const UIDrawItem& item);
  void Draw(const UIFocusRing& ring);

 private:
  static bool PlaceText(const UIDrawItem& item, UIAtlas& atlas);

  void SetClip(const ClipRect& clip);
  void DrawImage(const UIDrawItem& item);
  void DrawPicture(const UIDrawItem& item, const Rect& picture, const Rect& shown, ImU32 color);
  void DrawPlain(const UIDrawItem& item, const Rect& shown, ImU32 color);
  void DrawRounded(ImVec2 low, ImVec2 high, float radius, int bakedRadius, ImU32 color);
  // The fan of the outline in the scratch.
  void DrawFan(const UIDrawItem& item, const Rect& picture, ImU32 color);
  void DrawText(const UIDrawItem& item);
  // The scratch's outline as screen points, in its points.
  void OutlineToScreen(const Affine2& toScreen);

  ImDrawList& list_;
  UIAtlas& atlas_;
  Scratch& scratch_;
  std::optional<ClipRect> clip_;  // the clip this pushed on the list
};

}  // namespace engine
