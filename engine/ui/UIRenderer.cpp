#include "engine/ui/UIRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/AlphaTexture.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/render/UIBatchRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ShapeGeometry.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UIFontAtlas.h"

namespace engine {
namespace {

// The immediate-mode overlays' text size at the reference resolution.
constexpr float kImmediateFontSize = 20.0f;

// A screen rectangle, x0 y0 x1 y1, y down: what ImGui clips with.
using ClipRect = ImVec4;

ImU32 Pack(Color c, float alpha) {
  const auto channel = [](float v) { return static_cast<ImU32>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

ImVec2 ToIm(Vector2 v) { return {v.x, v.y}; }

ImTextureID TextureId(const Texture& texture) { return const_cast<Texture*>(&texture); }

bool AxisAligned(const Affine2& m) { return std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f; }

bool TranslationOnly(const Affine2& m) {
  return AxisAligned(m) && std::fabs(m.a - 1.0f) < 1e-4f && std::fabs(m.d - 1.0f) < 1e-4f;
}

ClipRect Bounds(const Affine2& toScreen, const Rect& rect) {
  const Vector2 corners[] = {rect.min(), {rect.x + rect.width, rect.y}, rect.max(), {rect.x, rect.y + rect.height}};
  ClipRect b{1e30f, 1e30f, -1e30f, -1e30f};
  for (const Vector2& c : corners) {
    const Vector2 p = toScreen.Apply(c);
    b = {std::min(b.x, p.x), std::min(b.y, p.y), std::max(b.z, p.x), std::max(b.w, p.y)};
  }
  return b;
}

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Empty(const ClipRect& r) { return r.z <= r.x || r.w <= r.y; }

bool SameClip(const ClipRect& a, const ClipRect& b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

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

// Screen points of an outline given in a rectangle's own space, clockwise on screen as ImGui's
// anti-aliased fill wants.
std::vector<ImVec2> ToScreen(const Affine2& toScreen, const std::vector<Vector2>& outline) {
  std::vector<ImVec2> points;
  points.reserve(outline.size());
  for (const Vector2& p : outline) points.push_back(ToIm(toScreen.Apply(p)));
  // Counter-clockwise with y up reads clockwise once y points down, unless a scale mirrors it.
  if (toScreen.determinant() > 0.0f) std::reverse(points.begin(), points.end());
  return points;
}

}  // namespace

struct UIRenderer::Frame {
  // One graphic to draw, as the walk down the trees found it.
  struct Item {
    const Graphic* graphic = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    Affine2 toScreen;  // own space → screen pixels, y down
    Rect rect;
    ClipRect clip;
    float alpha = 1.0f;
    float pixelsPerUnit = 1.0f;  // the canvas's scale
    int fontPixels = 0;
    size_t firstLine = 0;
    size_t lineCount = 0;
  };
  // What the walk carries from a parent to its children.
  struct Branch {
    Affine2 canvasToScreen;
    float pixelsPerUnit;
    float alpha;
    ClipRect clip;
  };
  struct Focus {
    Affine2 toScreen;
    Rect rect;
    ClipRect clip;
    float alpha;
    float cornerRadius;
  };

  Frame();
  ~Frame();

  bool WillDraw() const { return render && render->drawing() && render->window(); }
  void Build(const FocusStyle& focusStyle);
  void Submit();

  // The phases of a frame.
  void Collect();
  void Walk(GameObject& node, const RectLayout& layout, Branch branch);
  bool PlaceTexts();
  void FeedInput();
  void Emit(ImDrawList& list, const FocusStyle& focusStyle);
  void RunImmediate();

  // Drawing one graphic.
  void SetClip(ImDrawList& list, const ClipRect& clip);
  void EmitImage(ImDrawList& list, const Item& item);
  void EmitPlain(ImDrawList& list, const Affine2& toScreen, const Rect& rect, float radius, ImU32 color);
  void EmitFan(ImDrawList& list, const Item& item, const std::vector<Vector2>& outline, const Rect& picture, ImU32 color);
  void EmitText(ImDrawList& list, const Item& item);
  void EmitFocus(ImDrawList& list, const FocusStyle& style);

  ImGuiContext* context = nullptr;
  std::unique_ptr<UIFontAtlas> fonts;
  std::unique_ptr<UIBatchRenderer> batch;
  RenderSystem* render = nullptr;
  std::vector<std::pair<int, std::function<void()>>> immediate;
  int nextImmediate = 1;

  std::vector<Item> items;
  std::vector<TextLine> lines;
  std::optional<Focus> focus;
  const GameObject* focusObject = nullptr;
  ClipRect screen{};
  std::optional<ClipRect> listClip;  // the clip pushed on the list being filled
  bool built = false;                // the lists of this frame wait to be drawn
  int drawCalls = 0;
};

UIRenderer::Frame::Frame() {
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is written to disk
  io.LogFilename = nullptr;
  io.BackendRendererName = "lu-ui-batch";
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();
  fonts = std::make_unique<UIFontAtlas>(*io.Fonts);
  ImGui::SetCurrentContext(previous);
}

UIRenderer::Frame::~Frame() {
  fonts.reset();
  ImGui::DestroyContext(context);
}

void UIRenderer::Frame::Build(const FocusStyle& focusStyle) {
  built = false;
  const bool drawing = WillDraw();
  if (!drawing && immediate.empty()) return;
  ImGui::SetCurrentContext(context);
  const float screenScale = std::sqrt(static_cast<float>(Screen::width()) / 1280.0f * static_cast<float>(Screen::height()) / 720.0f);
  const int immediatePixels = std::max(1, static_cast<int>(std::lround(kImmediateFontSize * screenScale)));
  fonts->Use(FontStyle::Normal, immediatePixels);

  items.clear();
  lines.clear();
  focus.reset();
  if (drawing) Collect();
  // Sizes new to this frame are baked before it is drawn; a text shrunk to fit may take a second bake.
  fonts->Refresh();
  for (int bake = 0; PlaceTexts() && bake < 2 && fonts->Refresh(); ++bake) {
  }
  if (!fonts->texture()) return;  // nothing could be baked: ImGui cannot run a frame

  ImGuiIO& io = ImGui::GetIO();
  io.FontDefault = const_cast<ImFont*>(fonts->Nearest(FontStyle::Normal, immediatePixels));
  io.DisplaySize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  FeedInput();
  ImGui::NewFrame();
  if (drawing) Emit(*ImGui::GetBackgroundDrawList(), focusStyle);
  RunImmediate();
  ImGui::Render();
  built = drawing;
}

void UIRenderer::Frame::Submit() {
  if (!built || !batch || !render || !render->window()) return;
  built = false;
  ImGui::SetCurrentContext(context);
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data || !data->Valid) return;
  batch->Draw(*data, render->window()->width(), render->window()->height());
  drawCalls = batch->lastStats().drawCalls;
}

// ---------------------------------------------------------------- walking the trees

void UIRenderer::Frame::Collect() {
  const Selectable* focused = FocusNavigator::focus();
  focusObject = focused && focused->IsVisible() ? focused->gameObject() : nullptr;
  const auto width = static_cast<float>(Screen::width());
  const auto height = static_cast<float>(Screen::height());
  screen = {0.0f, 0.0f, width, height};
  for (const Canvas* canvas : Canvas::SortedCanvases()) {
    if (!canvas->isActiveAndEnabled()) continue;
    const RectTransform* root = canvas->GetComponent<RectTransform>();
    if (!root) continue;
    const float k = canvas->scaleFactor();
    // Canvas units have y up from the lower left; the screen's pixels y down from the top.
    Walk(*canvas->gameObject(), root->Resolve(), {Affine2{k, 0.0f, 0.0f, -k, 0.0f, height}, k, 1.0f, screen});
  }
}

void UIRenderer::Frame::Walk(GameObject& node, const RectLayout& layout, Branch branch) {
  if (!node.activeInHierarchy()) return;
  if (const CanvasGroup* group = node.GetComponent<CanvasGroup>(); group && group->enabled()) branch.alpha *= group->alpha;
  if (branch.alpha <= 0.0f) return;
  const Affine2 toScreen = branch.canvasToScreen * layout.toCanvas;
  if (const RectMask2D* mask = node.GetComponent<RectMask2D>(); mask && mask->enabled()) {
    // A turned mask clips to its bounds on screen.
    branch.clip = Intersect(branch.clip, Bounds(toScreen, layout.rect));
    if (Empty(branch.clip)) return;
  }
  for (const auto& component : node.components()) {
    const auto* graphic = dynamic_cast<const Graphic*>(component.get());
    if (!graphic || !graphic->enabled()) continue;
    Item item{graphic, dynamic_cast<const Image*>(graphic), dynamic_cast<const Text*>(graphic), toScreen, layout.rect, branch.clip,
              branch.alpha, branch.pixelsPerUnit};
    items.push_back(item);
  }
  if (&node == focusObject) {
    const auto* image = dynamic_cast<const Image*>(FocusNavigator::focus()->targetGraphic.get());
    focus = Focus{toScreen, layout.rect, branch.clip, branch.alpha, image && !image->sprite ? image->cornerRadius : 0.0f};
  }
  for (const Transform* child : node.transform()->children()) {
    GameObject& object = *child->gameObject();
    const RectTransform* rect = object.GetComponent<RectTransform>();
    // A canvas inside another draws in its own turn.
    if (!rect || object.GetComponent<Canvas>()) continue;
    Walk(object, RectTransform::ResolveChild(*rect, layout), branch);
  }
}

// Chooses every text's size and lines; true when a size it uses is not baked yet.
bool UIRenderer::Frame::PlaceTexts() {
  bool missing = false;
  lines.clear();
  std::vector<TextLine> trial;
  for (Item& item : items) {
    const Text* text = item.text;
    if (!text) continue;
    item.lineCount = 0;
    if (text->text.empty()) continue;
    const Vector2 box = item.rect.size() * item.pixelsPerUnit;
    const float wrapWidth = text->wrap ? box.x : 0.0f;
    // Measured with the size's own glyphs where baked, else with the nearest size's, scaled.
    auto layOut = [&](int pixels, std::vector<TextLine>& out) {
      const ImFont* font = fonts->Baked(text->fontStyle, pixels);
      if (!font) font = fonts->Nearest(text->fontStyle, pixels);
      if (!font) return false;
      out = BreakLines(text->text, FontMetrics(*font, static_cast<float>(pixels) / font->FontSize), wrapWidth);
      return true;
    };
    const int full = std::max(1, static_cast<int>(std::lround(text->fontSize * item.pixelsPerUnit)));
    int pixels = full;
    if (text->shrinkToFit) {
      pixels = LargestFittingSize(full, std::max(1, (full + 1) / 2), [&](int size) {
        return layOut(size, trial) && LinesFit(trial, static_cast<float>(size), box);
      });
    }
    if (!fonts->Use(text->fontStyle, pixels)) missing = true;
    if (!layOut(pixels, trial)) continue;
    item.fontPixels = pixels;
    item.firstLine = lines.size();
    item.lineCount = trial.size();
    lines.insert(lines.end(), trial.begin(), trial.end());
  }
  return missing;
}

void UIRenderer::Frame::FeedInput() {
  ImGuiIO& io = ImGui::GetIO();
  // The first finger down (the mouse's button is finger 0), else the mouse hovering.
  Vector2 at = Input::mousePosition();
  bool down = false;
  if (!Input::touches().empty()) {
    const Touch& touch = Input::touches().front();
    at = touch.position;
    down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  }
  io.MousePos = {at.x, static_cast<float>(Screen::height()) - at.y};
  io.MouseDown[0] = down;
}

void UIRenderer::Frame::RunImmediate() {
  // Copied: an overlay may remove itself, or add another, while it runs.
  const auto overlays = immediate;
  for (const auto& overlay : overlays) overlay.second();
}

// ---------------------------------------------------------------- drawing

void UIRenderer::Frame::Emit(ImDrawList& list, const FocusStyle& focusStyle) {
  listClip.reset();
  for (const Item& item : items) {
    if (item.image) {
      EmitImage(list, item);
    } else if (item.text) {
      EmitText(list, item);
    }
  }
  if (focus) EmitFocus(list, focusStyle);
  if (listClip) list.PopClipRect();
  listClip.reset();
}

void UIRenderer::Frame::SetClip(ImDrawList& list, const ClipRect& clip) {
  if (listClip && SameClip(*listClip, clip)) return;
  if (listClip) list.PopClipRect();
  list.PushClipRect({clip.x, clip.y}, {clip.z, clip.w}, false);
  listClip = clip;
}

void UIRenderer::Frame::EmitImage(ImDrawList& list, const Item& item) {
  const Image& image = *item.image;
  const ImU32 color = Pack(image.drawColor(), item.alpha);
  if ((color >> IM_COL32_A_SHIFT) == 0) return;
  if (Empty(Intersect(item.clip, Bounds(item.toScreen, item.rect)))) return;
  SetClip(list, item.clip);
  const Rect picture = image.PictureRect(item.rect);
  if (image.type == Image::Type::Filled && image.fillMethod == Image::FillMethod::Radial360) {
    EmitFan(list, item, RadialFillOutline(picture, image.fillAmount, image.fillOrigin, image.fillClockwise), picture, color);
    return;
  }
  const Rect shown = image.FilledRect(picture);
  if (shown.width <= 0.0f || shown.height <= 0.0f) return;
  if (!image.sprite) {
    EmitPlain(list, item.toScreen, shown, image.cornerRadius, color);
    return;
  }
  // The picture's first row is its bottom, at v = 0, as the rectangle's y runs up.
  const Rect& uv = image.uvRect;
  const auto uvAt = [&](Vector2 p) {
    return ImVec2{uv.x + (p.x - picture.x) / picture.width * uv.width, uv.y + (p.y - picture.y) / picture.height * uv.height};
  };
  const Vector2 corners[] = {{shown.x, shown.y + shown.height}, shown.max(), {shown.x + shown.width, shown.y}, shown.min()};
  list.PushTextureID(TextureId(*image.sprite));
  list.PrimReserve(6, 4);
  list.PrimQuadUV(ToIm(item.toScreen.Apply(corners[0])), ToIm(item.toScreen.Apply(corners[1])),
                  ToIm(item.toScreen.Apply(corners[2])), ToIm(item.toScreen.Apply(corners[3])), uvAt(corners[0]),
                  uvAt(corners[1]), uvAt(corners[2]), uvAt(corners[3]), color);
  list.PopTextureID();
}

void UIRenderer::Frame::EmitPlain(ImDrawList& list, const Affine2& toScreen, const Rect& rect, float radius, ImU32 color) {
  const float pixelsPerUnit = std::min(std::hypot(toScreen.a, toScreen.b), std::hypot(toScreen.c, toScreen.d));
  const float radiusPixels = std::clamp(radius, 0.0f, std::min(rect.width, rect.height) * 0.5f) * pixelsPerUnit;
  if (AxisAligned(toScreen)) {
    const Vector2 a = toScreen.Apply(rect.min());
    const Vector2 b = toScreen.Apply(rect.max());
    list.AddRectFilled({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, color,
                       radiusPixels);
    return;
  }
  std::vector<Vector2> outline;
  RoundedRectOutline(rect, radius, CornerSegments(radiusPixels), outline);
  const std::vector<ImVec2> points = ToScreen(toScreen, outline);
  list.AddConvexPolyFilled(points.data(), static_cast<int>(points.size()), color);
}

void UIRenderer::Frame::EmitFan(ImDrawList& list, const Item& item, const std::vector<Vector2>& outline,
                                const Rect& picture, ImU32 color) {
  if (outline.size() < 3) return;
  const Image& image = *item.image;
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  const Rect& uv = image.uvRect;
  if (image.sprite) list.PushTextureID(TextureId(*image.sprite));
  const auto n = static_cast<int>(outline.size());
  list.PrimReserve((n - 2) * 3, n);
  const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
  for (const Vector2& p : outline) {
    const ImVec2 texel = image.sprite ? ImVec2{uv.x + (p.x - picture.x) / picture.width * uv.width,
                                               uv.y + (p.y - picture.y) / picture.height * uv.height}
                                      : white;
    list.PrimWriteVtx(ToIm(item.toScreen.Apply(p)), texel, color);
  }
  for (int i = 1; i + 1 < n; ++i) {
    list.PrimWriteIdx(first);
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i));
    list.PrimWriteIdx(static_cast<ImDrawIdx>(first + i + 1));
  }
  if (image.sprite) list.PopTextureID();
}

void UIRenderer::Frame::EmitText(ImDrawList& list, const Item& item) {
  const Text& text = *item.text;
  if (item.lineCount == 0) return;
  const ImU32 color = Pack(text.drawColor(), item.alpha);
  if ((color >> IM_COL32_A_SHIFT) == 0) return;
  const ImFont* font = fonts->Baked(text.fontStyle, item.fontPixels);
  if (!font) font = fonts->Nearest(text.fontStyle, item.fontPixels);
  if (!font) return;
  SetClip(list, item.clip);
  const float size = static_cast<float>(item.fontPixels);
  const float scale = size / font->FontSize;
  // Pixels of the canvas's scale, y down from the rectangle's top left, then to the screen.
  const float k = item.pixelsPerUnit;
  const Affine2 toScreen = item.toScreen * Affine2{1.0f / k, 0.0f, 0.0f, -1.0f / k, item.rect.x, item.rect.y + item.rect.height};
  // Unturned and unscaled, each line starts on a whole pixel: glyphs land one texel to a pixel.
  const bool crisp = TranslationOnly(toScreen) && scale == 1.0f;
  const Vector2 box = item.rect.size() * k;
  const std::string_view chars = text.text;
  for (size_t n = 0; n < item.lineCount; ++n) {
    const TextLine& line = lines[item.firstLine + n];
    Vector2 pen = LineOrigin(text.alignment, box, line.width, n, item.lineCount, size);
    Vector2 shift;  // what takes a crisp line's pen to a whole screen pixel
    if (crisp) {
      const Vector2 at = toScreen.Apply(pen);
      shift = Vector2{std::round(at.x), std::round(at.y)} - at;
    }
    const int most = static_cast<int>(line.end - line.begin);
    list.PrimReserve(most * 6, most * 4);
    int drawn = 0;
    for (size_t i = line.begin; i < line.end;) {
      const char32_t c = NextCodePoint(chars, i);
      if (c == U'\r') continue;
      const ImFontGlyph* glyph = font->FindGlyph(ToGlyph(c));
      if (!glyph) continue;
      if (glyph->Visible) {
        const auto at = [&](float x, float y) { return ToIm(toScreen.Apply({pen.x + x * scale, pen.y + y * scale}) + shift); };
        list.PrimQuadUV(at(glyph->X0, glyph->Y0), at(glyph->X1, glyph->Y0), at(glyph->X1, glyph->Y1), at(glyph->X0, glyph->Y1),
                        {glyph->U0, glyph->V0}, {glyph->U1, glyph->V0}, {glyph->U1, glyph->V1}, {glyph->U0, glyph->V1}, color);
        ++drawn;
      }
      pen.x += glyph->AdvanceX * scale;
    }
    list.PrimUnreserve((most - drawn) * 6, (most - drawn) * 4);
  }
}

void UIRenderer::Frame::EmitFocus(ImDrawList& list, const FocusStyle& style) {
  const ImU32 color = Pack(style.color, focus->alpha);
  const float pixelsPerUnit = focus->toScreen.uniformScale();
  const float thickness = std::max(1.0f, style.width * pixelsPerUnit);
  // The line's middle runs half its width beyond the gap; its corners follow the control's.
  const float out = style.outset + style.width * 0.5f;
  const Rect& r = focus->rect;
  const Rect ring{r.x - out, r.y - out, r.width + 2.0f * out, r.height + 2.0f * out};
  const float radius = focus->cornerRadius + out;
  SetClip(list, focus->clip);
  if (AxisAligned(focus->toScreen)) {
    const Vector2 a = focus->toScreen.Apply(ring.min());
    const Vector2 b = focus->toScreen.Apply(ring.max());
    list.AddRect({std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}, color,
                 radius * pixelsPerUnit, 0, thickness);
    return;
  }
  std::vector<Vector2> outline;
  RoundedRectOutline(ring, radius, CornerSegments(radius * pixelsPerUnit), outline);
  const std::vector<ImVec2> points = ToScreen(focus->toScreen, outline);
  list.AddPolyline(points.data(), static_cast<int>(points.size()), color, ImDrawFlags_Closed, thickness);
}

// ---------------------------------------------------------------- the renderer's face

UIRenderer::UIRenderer() = default;
UIRenderer::~UIRenderer() = default;

UIRenderer::Frame& UIRenderer::frame() {
  if (!frame_) frame_ = std::make_shared<Frame>();
  return *frame_;
}

void UIRenderer::DrawOn(RenderSystem& render) {
  Frame& f = frame();
  if (f.render) return;
  f.render = &render;
  const bool gles = render.window() && render.window()->isGles();
  f.batch = std::make_unique<UIBatchRenderer>(gles);
  render.AddOverlay([weak = std::weak_ptr<Frame>(frame_)] {
    if (const auto f = weak.lock()) f->Submit();
  });
}

void UIRenderer::BuildFrame() {
  if (frame_) frame_->Build(focusStyle);
}

int UIRenderer::AddImmediate(std::function<void()> draw) {
  Frame& f = frame();
  const int id = f.nextImmediate++;
  f.immediate.emplace_back(id, std::move(draw));
  return id;
}

void UIRenderer::RemoveImmediate(int id) {
  if (frame_) std::erase_if(frame_->immediate, [id](const auto& entry) { return entry.first == id; });
}

UIRenderer::Stats UIRenderer::stats() const {
  if (!frame_) return {};
  return {static_cast<int>(frame_->items.size()), frame_->drawCalls, frame_->fonts->fontCount(), frame_->fonts->bakes()};
}

}  // namespace engine
