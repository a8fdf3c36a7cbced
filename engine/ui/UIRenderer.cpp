/*
 * Turns the canvases into one ImGui frame per game frame and draws it later. Build walks the trees
 * into a flat list of items, bakes the glyphs and shapes they need, then paints them and runs the
 * immediate-mode overlays between NewFrame and Render. Submit, called from the render system's
 * overlay hook, hands the finished lists to the batch, and does so only after a Build that drew
 * the UI. Both work on one Frame with its own ImGui context, which the hook holds weakly.
 */
#include "engine/ui/UIRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Signal.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/UIBatchRenderer.h"
#include "engine/render/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/NodeParts.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAtlas.h"
#include "engine/ui/UIPainter.h"

namespace engine {
namespace {

// The immediate-mode overlays' text size at the reference resolution.
constexpr float kImmediateFontSize = 20.0f;

// Rectangles that do not meet give an inverted result, which Empty recognises: x from 0 to 100
// against 150 to 200 yields 150 to 100.
ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  return {std::max(a.x, b.x), std::max(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

bool Empty(const ClipRect& r) { return r.z <= r.x || r.w <= r.y; }


}  // namespace

struct UIRenderer::Frame {
  // What the walk carries from a parent to its children.
  struct Branch {
    Affine2 canvasToScreen;
    float pixelsPerUnit;
    float alpha;
    ClipRect clip;
  };

  Frame();
  ~Frame();

  bool WillDraw() const { return render && render->drawing() && render->window(); }
  void Build(const FocusStyle& style, bool shown);
  void Submit();

  // The phases of a frame.
  void Collect();
  // The branch is taken by value, so a node's alpha and clip reach its subtree but not its
  // siblings.
  void Walk(const GameObject& node, const NodeParts& parts, const RectLayout& layout, Branch branch);
  bool Prepare();
  void FeedInput();
  void Paint(ImDrawList& list);
  void RunImmediate();

  ImGuiContext* context = nullptr;
  std::unique_ptr<UIAtlas> atlas;
  std::unique_ptr<UIBatchRenderer> batch;
  RenderSystem* render = nullptr;
  Signal<> immediate;  // an overlay may remove itself, or add another, while it runs
  std::vector<Canvas*> canvases;  // this frame's, back to front

  std::vector<UIDrawItem> items;
  UIPainter::Scratch scratch;
  FocusStyle focusStyle;
  const Selectable* focused = nullptr;  // when visible
  std::optional<UIFocusRing> ring;
  bool built = false;  // the lists of this frame wait to be drawn
  int drawCalls = 0;
};

UIRenderer::Frame::Frame() {
  // The context that was current is put back at the end, so creating this one does not redirect
  // another user's ImGui calls. The atlas has to be made in between, from this context's fonts.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context = ImGui::CreateContext();
  ImGui::SetCurrentContext(context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing of ImGui's is written to disk
  io.LogFilename = nullptr;
  io.BackendRendererName = "lu-ui-batch";
  // Lets ImGui pass 65,536 vertices in one list with 16-bit indices; the batch must then apply
  // each command's vertex offset.
  io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
  ImGui::StyleColorsDark();
  atlas = std::make_unique<UIAtlas>(*io.Fonts);
  ImGui::SetCurrentContext(previous);
}

UIRenderer::Frame::~Frame() {
  // The atlas works on the font atlas owned by the context, so it has to go before the context
  // does.
  atlas.reset();
  ImGui::DestroyContext(context);
}

void UIRenderer::Frame::Build(const FocusStyle& style, bool shown) {
  // Cleared first, so that a build that returns early leaves nothing for Submit instead of the
  // previous frame's lists.
  built = false;
  focusStyle = style;
  const bool drawing = shown && WillDraw();
  if (!drawing && immediate.empty()) return;
  ImGui::SetCurrentContext(context);
  // The geometric mean of the width and height ratios. At 1920 by 1080 both are 1.5, giving 30
  // pixel text; at 2560 by 720 they are 2 and 1, so the scale is about 1.41 and the text 28
  // pixels.
  const float screenScale =
      std::sqrt(static_cast<float>(Screen::width()) / 1280.0f * static_cast<float>(Screen::height()) / 720.0f);
  const int immediatePixels = std::max(1, static_cast<int>(std::lround(kImmediateFontSize * screenScale)));
  atlas->Use(FontStyle::Normal, immediatePixels);

  items.clear();
  ring.reset();
  if (drawing) Collect();
  // What is new to this frame is baked before it is drawn; a text shrunk to fit may take a second bake.
  atlas->Refresh();
  // Prepare runs first in the condition, so the items are laid out again after each bake, the last
  // one included. The loop ends when nothing is missing, when Refresh returns false, or after two
  // extra bakes; whatever is still missing waits for a later frame.
  for (int bake = 0; Prepare() && bake < 2 && atlas->Refresh(); ++bake) {
  }
  if (!atlas->texture()) return;  // nothing could be baked: ImGui cannot run a frame

  ImGuiIO& io = ImGui::GetIO();
  io.FontDefault = const_cast<ImFont*>(atlas->Nearest(FontStyle::Normal, immediatePixels));
  io.DisplaySize = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // ImGui asserts that the time step is positive, so a zero step is raised to a tenth of a
  // millisecond.
  io.DeltaTime = std::max(Time::UnscaledDeltaTime(), 1e-4f);
  FeedInput();
  ImGui::NewFrame();
  // The background list lies beneath all ImGui windows, which keeps the overlays' windows above
  // the retained UI.
  if (drawing) Paint(*ImGui::GetBackgroundDrawList());
  RunImmediate();
  ImGui::Render();
  // A frame run for the overlays alone is completed but never submitted.
  built = drawing;
}

void UIRenderer::Frame::Submit() {
  if (!built || !batch || !render || !render->window()) return;
  // The lists are drawn at most once per build, even if the hook runs again before the next one.
  built = false;
  ImGui::SetCurrentContext(context);
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data || !data->Valid) return;
  batch->Draw(*data, render->window()->width(), render->window()->height());
  drawCalls = batch->lastStats().drawCalls;
}

// ---------------------------------------------------------------- walking the trees

void UIRenderer::Frame::Collect() {
  const Selectable* focus = FocusNavigator::focus();
  focused = focus && focus->IsVisible() ? focus : nullptr;
  const auto height = static_cast<float>(Screen::height());
  const ClipRect screen{0.0f, 0.0f, static_cast<float>(Screen::width()), height};
  Canvas::SortedCanvases(canvases);
  for (const Canvas* canvas : canvases) {
    if (!canvas->isActiveAndEnabled()) continue;
    const RectTransform* root = canvas->GetComponent<RectTransform>();
    if (!root) continue;
    const float k = canvas->scaleFactor();
    // Canvas units have y up from the lower left; the screen's pixels y down from the top.
    const GameObject& top = *canvas->gameObject();
    // With a scale of 1.5 on a screen 1080 high, canvas point (100, 200) lands at x 150 and y 1080
    // - 300 = 780.
    Walk(top, PartsOf(top), root->Resolve(), {Affine2{k, 0.0f, 0.0f, -k, 0.0f, height}, k, 1.0f, screen});
  }
}

// A node's own graphics are appended before its children's, so the order of the items is the paint
// order.
void UIRenderer::Frame::Walk(const GameObject& node, const NodeParts& parts, const RectLayout& layout, Branch branch) {
  if (!node.activeInHierarchy()) return;
  if (parts.group && parts.group->enabled()) branch.alpha *= parts.group->alpha;
  // Nested groups multiply, 0.5 inside 0.5 giving 0.25; at zero the whole subtree is dropped, a
  // focus ring in it included.
  if (branch.alpha <= 0.0f) return;
  const Affine2 toScreen = branch.canvasToScreen * layout.toCanvas;
  if (parts.mask && parts.mask->enabled()) {
    // A turned mask clips to its bounds on screen.
    branch.clip = Intersect(branch.clip, ScreenBounds(toScreen, layout.rect));
    if (Empty(branch.clip)) return;
  }
  // Images and texts are the graphics there are.
  for (const auto& component : node.components()) {
    const Component& c = *component;
    // The type match is exact: a class derived from Image or Text would match neither and be
    // passed over.
    const std::type_info& type = typeid(c);
    const auto* image = type == typeid(Image) ? static_cast<const Image*>(&c) : nullptr;
    const auto* text = type == typeid(Text) ? static_cast<const Text*>(&c) : nullptr;
    const Graphic* graphic = image ? static_cast<const Graphic*>(image) : text;
    if (!graphic || !graphic->enabled()) continue;
    // Items hold plain pointers to the components, so they are good only while this build lasts
    // and the tree stays unchanged.
    items.push_back({image, text, toScreen, layout.rect, branch.clip, branch.alpha, branch.pixelsPerUnit});
  }
  if (focused && &node == focused->gameObject()) {
    // The ring follows the rounding of a plain image only; a face with a sprite, or none, gets
    // square corners.
    const auto* face = dynamic_cast<const Image*>(focused->targetGraphic.get());
    const float radius = face && !face->sprite ? face->cornerRadius : 0.0f;
    ring = UIFocusRing{toScreen, layout.rect,      branch.clip,      branch.alpha,
                       radius,   focusStyle.color, focusStyle.width, focusStyle.outset};
  }
  for (const Transform* child : node.transform()->children()) {
    const GameObject& object = *child->gameObject();
    if (!object.activeInHierarchy()) continue;
    const NodeParts childParts = PartsOf(object);
    // A canvas inside another draws in its own turn.
    if (!childParts.rect || childParts.canvas) continue;
    Walk(object, childParts, RectTransform::ResolveChild(*childParts.rect, layout), branch);
  }
}

// True when something the graphics use is not baked yet.
bool UIRenderer::Frame::Prepare() {
  bool missing = false;
  // The call stands before the "or" so that it runs for every item. The other way round, the first
  // missing one would keep the rest from asking for their glyphs before the next bake.
  for (const UIDrawItem& item : items) missing = !UIPainter::Prepare(item, *atlas) || missing;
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
    // On the frame a finger lifts, the position is still its own while the button goes up, so
    // ImGui sees the release where it happened.
    down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
  }
  // Input has y up and ImGui y down: on a screen 1080 high, 1000 becomes 80.
  io.MousePos = {at.x, static_cast<float>(Screen::height()) - at.y};
  io.MouseDown[0] = down;
}

void UIRenderer::Frame::RunImmediate() { immediate.Invoke(); }

void UIRenderer::Frame::Paint(ImDrawList& list) {
  // The painter ends with this call and restores the list's clip before the overlays run. The ring
  // goes last, over every canvas.
  UIPainter painter(list, *atlas, scratch);
  for (const UIDrawItem& item : items) painter.Draw(item);
  if (ring) painter.Draw(*ring);
}

// ---------------------------------------------------------------- the renderer's face

UIRenderer::UIRenderer() = default;
UIRenderer::~UIRenderer() = default;

// Made on first use by DrawOn or AddImmediate. The other methods test the pointer instead, so a UI
// with neither never creates an ImGui context.
UIRenderer::Frame& UIRenderer::frame() {
  if (!frame_) frame_ = std::make_shared<Frame>();
  return *frame_;
}

void UIRenderer::DrawOn(RenderSystem& render) {
  Frame& f = frame();
  // The first render system is kept; later calls change nothing and add no second hook.
  if (f.render) return;
  f.render = &render;
  const bool gles = render.window() && render.window()->isGles();
  f.batch = std::make_unique<UIBatchRenderer>(gles);
  // A strong pointer here would keep the frame alive as long as the hook; the weak one is locked
  // just for the submit.
  render.AddOverlay([weak = std::weak_ptr<Frame>(frame_)] {
    if (const auto f = weak.lock()) f->Submit();
  });
}

void UIRenderer::BuildFrame() {
  if (frame_) frame_->Build(focusStyle, drawing_);
}

int UIRenderer::AddImmediate(std::function<void()> draw) { return frame().immediate.AddListener(std::move(draw)); }

void UIRenderer::RemoveImmediate(int id) {
  if (frame_) frame_->immediate.RemoveListener(id);
}

// The draw calls stay those of the last submitted frame, even when later builds draw nothing.
UIRenderer::Stats UIRenderer::stats() const {
  if (!frame_) return {};
  return {static_cast<int>(frame_->items.size()), frame_->drawCalls, frame_->atlas->fontCount(),
          frame_->atlas->bakes()};
}

}  // namespace engine
