#include "engine/ui/UIPainter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIRenderer.h"

namespace engine {
namespace {

ImU32 Pack(Color c, float alpha) {
  const auto channel = [](float v) { return static_cast<ImU32>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

bool Invisible(ImU32 color) { return (color >> IM_COL32_A_SHIFT) == 0; }

ImVec2 ToIm(Vector2 v) { return {v.x, v.y}; }

bool AxisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }

bool TranslationOnly(const Affine2& m) {
  return AxisAligned(m) && std::fabs(m.a - 1.0f) < 1e-4f && std::fabs(m.d - 1.0f) < 1e-4f;
}

// Pixels a unit along the axis the map shrinks more.
float ShorterScale(const Affine2& m) { return std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d)); }

bool Overlap(const ClipRect& a, const ClipRect& b) { return a.x < b.z && b.x < a.z && a.y < b.w && b.y < a.w; }

// Corners wider than this are filled as polygons: baked, each would take more of the atlas than its
// outline costs in vertices, and a disc that grows or shrinks in an animation would ask for a new
// bake of the whole atlas every frame.
constexpr int kLargestBakedCorner = 64;

// Drawn with a baked corner: a plain rounded image that is not turned, its corner no wider than the
// largest baked. The corner is baked at the image's own radius, not the smaller one a small
// rectangle holds it to, so a bar running down does not ask for a new corner every frame.
std::optional<int> BakedCornerRadius(const UIDrawItem& item) {
  const Image* image = item.image;
  if (!image || image->sprite || image->cornerRadius <= 0.0f || !AxisAligned(item.toScreen)) return std::nullopt;
  const int radius = std::max(1, static_cast<int>(std::lround(image->cornerRadius * ShorterScale(item.toScreen))));
  if (radius > kLargestBakedCorner) return std::nullopt;
  return radius;
}

ImWchar ToGlyph(char32_t c) { return c <= 0xFFFF ? static_cast<ImWchar>(c) : static_cast<ImWchar>(0xFFFD); }

// A font's advances at a size it may not be baked at.
class FontMetrics final : public TextMetrics {
 public:
  FontMetrics(const ImFont& font, float scale) : font_(font), scale_(scale) {}
  float Advance(char32_t c) const override { return font_.GetCharAdvance(ToGlyph(c)) * scale_; }

 private:
  const ImFont& font_;
  float scale_;
};

// The font a text is drawn with: its size's own, else the nearest baked.
const ImFont* FontFor(const UIAtlas& atlas, FontStyle style, int pixels) {
  const ImFont* font = atlas.Baked(style, pixels);
  return font ? font : atlas.Nearest(style, pixels);
}

// A point of a picture's rectangle as texture coordinates: the picture's first row is its
// bottom, at v = 0, as the rectangle's y runs up.
ImVec2 PictureUv(const Image& image, const Rect& picture, Vector2 p) {
  const Rect& uv = image.uvRect;
  return {uv.x + (p.x - picture.x) / picture.width * uv.width, uv.y + (p.y - picture.y) / picture.height * uv.height};
}

}  // namespace

ClipRect ScreenBounds(const Affine2& toScreen, const Rect& rect) {
  const Vector2 corners[] = {rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
  ClipRect b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector2& c : corners) {
    const Vector2 p = toScreen.Apply(c);
    b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
  }
  return b;
}

bool UIPainter::Prepare(const UIDrawItem& item, UIAtlas& atlas) {
  if (item.text) return PlaceText(item, atlas);
  const std::optional<int> corner = BakedCornerRadius(item);
  return !corner || atlas.UseCorner(*corner);
}

bool UIPainter::PlaceText(const UIDrawItem& item, UIAtlas& atlas) {
  const Text& text = *item.text;
  Text::Setting& set = text.setting_;
  if (text.text.empty()) {
    set.lines.clear();
    set.bakes = -1;
    return true;
  }
  const Vector2 box = item.rect.size() * item.pixelsPerUnit;
  // Sizes are whole pixels of the canvas's scale; a scaled or turned text keeps its glyphs.
  const int full = std::max(1, static_cast<int>(std::lround(text.fontSize * item.pixelsPerUnit)));
  // The fonts measured with change only with a bake.
  const bool unchanged = set.bakes == atlas.bakes() && set.fullPixels == full && set.box == box &&
                         set.fontStyle == text.fontStyle && set.wrap == text.wrap &&
                         set.shrinkToFit == text.shrinkToFit && set.text == text.text;
  bool measured = true;
  if (!unchanged) {
    const float wrapWidth = text.wrap ? box.x : 0.0f;
    const auto layOut = [&](int pixels) {
      const ImFont* font = FontFor(atlas, text.fontStyle, pixels);
      if (!font) return false;
      BreakLines(text.text, FontMetrics(*font, static_cast<float>(pixels) / font->FontSize), wrapWidth, set.lines);
      return true;
    };
    int pixels = full;
    if (text.shrinkToFit) {
      pixels = LargestFittingSize(full, std::max(1, (full + 1) / 2), [&](int size) {
        return layOut(size) && LinesFit(set.lines, static_cast<float>(size), box);
      });
    }
    measured = layOut(pixels);
    if (!measured) set.lines.clear();
    set.text = text.text;
    set.fontStyle = text.fontStyle;
    set.fullPixels = full;
    set.box = box;
    set.wrap = text.wrap;
    set.shrinkToFit = text.shrinkToFit;
    set.bakes = measured ? atlas.bakes() : -1;
    set.fontPixels = pixels;
  }
  // Asked every frame: the atlas keeps what is in use.
  const bool characters = atlas.UseCharacters(text.text);
  const bool baked = atlas.Use(text.fontStyle, set.fontPixels) != nullptr && characters;
  return measured && baked;
}

UIPainter::~UIPainter() {
  if (clip_) list_.PopClipRect();
}

void UIPainter::SetClip(const ClipRect& clip) {
  if (clip_ && clip_->x == clip.x && clip_->y == clip.y && clip_->z == clip.z && clip_->w == clip.w) return;
  if (clip_) list_.PopClipRect();
  list_.PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, false);
  clip_ = clip;
}

void UIPainter::Draw(const UIDrawItem& item) {
  if (item.image) {
    DrawImage(item);
  } else if (item.text) {
    DrawText(item);
  }
}

// Screen points of an outline given counter-clockwise in a rectangle's own space, in the turn
// ImGui's anti-aliased fill wants (clockwise on screen, which counts y down). Its fringe fades
// the edge from half a pixel in to half a pixel out; the other way round it would grow the shape.
void UIPainter::OutlineToScreen(const Affine2& toScreen) {
  std::vector<ImVec2>& points = scratch_.points;
  points.clear();
  for (const Vector2& p : scratch_.outline) points.push_back(ToIm(toScreen.Apply(p)));
  // Turning y down reverses the turn, unless a mirroring scale has reversed it already.
  if (toScreen.determinant() < 0.0f) std::reverse(points.begin(), points.end());
}

void UIPainter::DrawImage(const UIDrawItem& item) {
  const Image& image = *item.image;
  const ImU32 color = Pack(image.drawColor(), item.alpha);
  if (Invisible(color) || !Overlap(item.clip, ScreenBounds(item.toScreen, item.rect))) return;
  SetClip(item.clip);
  const Rect picture = image.PictureRect(item.rect);
  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
    scratch_.outline.clear();
    RadialFillOutline(picture, image.fillAmount, image.fillOrigin, image.fillClockwise, scratch_.outline);
    DrawFan(item, picture, color);
    return;
  }
  const Rect shown = image.FilledRect(picture);
  if (shown.width <= 0.0f || shown.height <= 0.0f) return;
  if (image.sprite) {
    DrawPicture(item, picture, shown, color);
  } else {
    DrawPlain(item, shown, color);
  }
}

void UIPainter::DrawPicture(const UIDrawItem& item, const Rect& picture, const Rect& shown, ImU32 color) {
  const Image& image = *item.image;
  const Vector2 corners[] = {
      {shown.x, shown.y + shown.height}, shown.max(), {shown.x + shown.width, shown.y}, shown.min()};
  list_.PushTextureID(UIRenderer::TextureId(*image.sprite));
  list_.PrimReserve(6, 4);
  list_.PrimQuadUV(ToIm(item.toScreen.Apply(corners[0])), ToIm(item.toScreen.Apply(corners[1])),
                   ToIm(item.toScreen.Apply(corners[2])), ToIm(item.toScreen.Apply(corners[3])),
                   PictureUv(image, picture, corners[0]), PictureUv(image, picture, corners[1]),
                   PictureUv(image, picture, corners[2]), PictureUv(image, picture, corners[3]), color);
  list_.PopTextureID();
}

void UIPainter::DrawPlain(const UIDrawItem& item, const Rect& shown, ImU32 color) {
  const Affine2& toScreen = item.toScreen;
  const float radius = std::clamp(item.image->cornerRadius, 0.0f, std::min(shown.width, shown.height) * 0.5f);
  const float radiusPixels = radius * ShorterScale(toScreen);
  if (AxisAligned(toScreen)) {
    const Vector2 a = toScreen.Apply(shown.min());
    const Vector2 b = toScreen.Apply(shown.max());
    const ImVec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
    const std::optional<int> baked = BakedCornerRadius(item);
    if (radiusPixels < 0.5f) {
      list_.AddRectFilled(low, high, color);
    } else if (baked) {
      DrawRounded(low, high, radiusPixels, *baked, color);
    } else {
      list_.AddRectFilled(low, high, color, radiusPixels);  // too wide a corner to bake
    }
    return;
  }
  scratch_.outline.clear();
  RoundedRectOutline(shown, radius, CornerSegments(radiusPixels), scratch_.outline);
  OutlineToScreen(toScreen);
  list_.AddConvexPolyFilled(scratch_.points.data(), static_cast<int>(scratch_.points.size()), color);
}

// Seven quads: three bands of the white pixel and the four corners cut from a quarter disc,
// mirrored into place. Few triangles, none of them slivers, and edges as crisp as the pixels.
void UIPainter::DrawRounded(ImVec2 low, ImVec2 high, float r, int bakedRadius, ImU32 color) {
  const UIAtlas::Corner* corner = atlas_.UseCorner(bakedRadius);
  if (!corner) {
    list_.AddRectFilled(low, high, color, r);  // until the corner is baked
    return;
  }
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const ImVec2 outer{corner->outerU, corner->outerV}, centre{corner->centreU, corner->centreV};
  list_.PrimReserve(7 * 6, 7 * 4);
  list_.PrimRectUV({low.x, low.y + r}, {high.x, high.y - r}, white, white, color);
  list_.PrimRectUV({low.x + r, low.y}, {high.x - r, low.y + r}, white, white, color);
  list_.PrimRectUV({low.x + r, high.y - r}, {high.x - r, high.y}, white, white, color);
  list_.PrimRectUV(low, {low.x + r, low.y + r}, outer, centre, color);
  list_.PrimRectUV({high.x - r, low.y}, {high.x, low.y + r}, {centre.x, outer.y}, {outer.x, centre.y}, color);
  list_.PrimRectUV({low.x, high.y - r}, {low.x + r, high.y}, {outer.x, centre.y}, {centre.x, outer.y}, color);
  list_.PrimRectUV({high.x - r, high.y - r}, high, centre, outer, color);
}

// A fan from the outline's first point, the fill's centre.
void UIPainter::DrawFan(const UIDrawItem& item, const Rect& picture, ImU32 color) {
  const std::vector<Vector2>& outline = scratch_.outline;
  if (outline.size() < 3) return;
  const Image& image = *item.image;
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  if (image.sprite) list_.PushTextureID(UIRenderer::TextureId(*image.sprite));
  const auto n = static_cast<int>(outline.size());
  list_.PrimReserve((n - 2) * 3, n);
  const auto first = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
  for (const Vector2& p : outline) {
    list_.PrimWriteVtx(ToIm(item.toScreen.Apply(p)), image.sprite ? PictureUv(image, picture, p) : white, color);
  }
  for (int i = 1; i + 1 < n; ++i) {
    list_.PrimWriteIdx(first);
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
    list_.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
  }
  if (image.sprite) list_.PopTextureID();
}

void UIPainter::DrawText(const UIDrawItem& item) {
  const Text& text = *item.text;
  const std::vector<TextLine>& lines = text.setting_.lines;
  const ImU32 color = Pack(text.drawColor(), item.alpha);
  const ImFont* font = FontFor(atlas_, text.fontStyle, text.setting_.fontPixels);
  if (lines.empty() || Invisible(color) || !font) return;
  SetClip(item.clip);
  const auto size = static_cast<float>(text.setting_.fontPixels);
  const float scale = size / font->FontSize;
  // Pixels of the canvas's scale, y down from the rectangle's top left, then to the screen.
  const float k = item.pixelsPerUnit;
  const Affine2 toScreen =
      item.toScreen * Affine2{1.0f / k, 0.0f, 0.0f, -1.0f / k, item.rect.x, item.rect.y + item.rect.height};
  // Unturned and unscaled, each line starts on a whole pixel: glyphs land one texel to a pixel.
  const bool crisp = TranslationOnly(toScreen) && scale == 1.0f;
  const Vector2 box = item.rect.size() * k;
  const std::string_view chars = text.text;
  for (size_t n = 0; n < lines.size(); ++n) {
    const TextLine& line = lines[n];
    Vector2 pen = LineOrigin(text.alignment, box, line.width, n, lines.size(), size);
    Vector2 shift;  // takes a crisp line's pen to a whole pixel
    if (crisp) {
      const Vector2 at = toScreen.Apply(pen);
      shift = Vector2{std::round(at.x), std::round(at.y)} - at;
    }
    const int most = static_cast<int>(line.end - line.begin);
    list_.PrimReserve(most * 6, most * 4);
    int drawn = 0;
    for (size_t i = line.begin; i < line.end;) {
      const char32_t c = NextCodePoint(chars, i);
      const ImFontGlyph* glyph = c == U'\r' ? nullptr : font->FindGlyph(ToGlyph(c));
      if (!glyph) continue;
      if (glyph->Visible) {
        const auto at = [&](float x, float y) {
          return ToIm(toScreen.Apply({pen.x + x * scale, pen.y + y * scale}) + shift);
        };
        list_.PrimQuadUV(at(glyph->X0, glyph->Y0), at(glyph->X1, glyph->Y0), at(glyph->X1, glyph->Y1),
                         at(glyph->X0, glyph->Y1), {glyph->U0, glyph->V0}, {glyph->U1, glyph->V0},
                         {glyph->U1, glyph->V1}, {glyph->U0, glyph->V1}, color);
        ++drawn;
      }
      pen.x += glyph->AdvanceX * scale;
    }
    list_.PrimUnreserve((most - drawn) * 6, (most - drawn) * 4);
  }
}

void UIPainter::Draw(const UIFocusRing& ring) {
  const ImU32 color = Pack(ring.color, ring.alpha);
  if (Invisible(color)) return;
  const float pixelsPerUnit = ring.toScreen.uniformScale();
  const float thickness = std::max(1.0f, ring.width * pixelsPerUnit);
  // The line's middle runs half its width beyond the gap; its corners follow the control's.
  const float out = ring.outset + ring.width * 0.5f;
  const Rect& r = ring.rect;
  const Rect path{r.x - out, r.y - out, r.width + 2.0f * out, r.height + 2.0f * out};
  const float radius = ring.cornerRadius + out;
  SetClip(ring.clip);
  if (AxisAligned(ring.toScreen)) {
    const Vector2 a = ring.toScreen.Apply(path.min());
    const Vector2 b = ring.toScreen.Apply(path.max());
    list_.AddRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, color,
                  radius * pixelsPerUnit, 0, thickness);
    return;
  }
  scratch_.outline.clear();
  RoundedRectOutline(path, radius, CornerSegments(radius * pixelsPerUnit), scratch_.outline);
  OutlineToScreen(ring.toScreen);
  list_.AddPolyline(scratch_.points.data(), static_cast<int>(scratch_.points.size()), color, ImDrawFlags_Closed,
                    thickness);
}

}  // namespace engine
