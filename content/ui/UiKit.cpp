/*
 * Builds a screen's objects in layers. Each one starts as a game object under its parent with a
 * RectTransform, either pinned by a Place or stretched over the parent, and then gets its image,
 * text or control. Panel, Picture and Label build on Group; buttons, the dropdown and the slider
 * take a Panel as their face and hang further parts beneath it. The builders keep no state between
 * calls, and those that make a graphic or control return that component, so a caller reaches the
 * object through gameObject().
 */
#include "content/ui/UiKit.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content::ui {
namespace {

// Fractions of the parent's width and height, with y growing upwards: TopRight is {1, 1},
// BottomLeft {0, 0}. Offsets follow the same axes, so a child pinned to the top moves down into
// its parent with a negative y.
engine::Vector2 PinPoint(Pin pin) {
  switch (pin) {
    case Pin::TopLeft: return {0.0f, 1.0f};
    case Pin::Top: return {0.5f, 1.0f};
    case Pin::TopRight: return {1.0f, 1.0f};
    case Pin::Left: return {0.0f, 0.5f};
    case Pin::Center: return {0.5f, 0.5f};
    case Pin::Right: return {1.0f, 0.5f};
    case Pin::BottomLeft: return {0.0f, 0.0f};
    case Pin::Bottom: return {0.5f, 0.0f};
    case Pin::BottomRight: return {1.0f, 0.0f};
  }
  // Reached only by a value outside the enumerators, which then counts as Center.
  return {0.5f, 0.5f};
}

// A null parent is accepted and becomes a null parent transform.
engine::GameObject* Child(const std::string& name, engine::GameObject* parent) {
  return engine::GameObject::Create(name, parent ? parent->transform() : nullptr);
}

}  // namespace

void Pinned(engine::RectTransform& rect, const Place& place) { rect.Pin(PinPoint(place.pin), place.offset, place.size); }

engine::GameObject* Canvas(const std::string& name, engine::Transform* parent, int sortingOrder) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->AddComponent<engine::RectTransform>();
  go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return go;
}

engine::GameObject* Group(const std::string& name, engine::GameObject* parent, const Place& place) {
  engine::GameObject* go = Child(name, parent);
  // The RectTransform is added here, so the builders on top of Group add only their graphic.
  Pinned(*go->AddComponent<engine::RectTransform>(), place);
  return go;
}

// Takes no Place, because the rectangle's size comes from the parent less the inset.
engine::GameObject* Fill(const std::string& name, engine::GameObject* parent, float inset) {
  engine::GameObject* go = Child(name, parent);
  go->AddComponent<engine::RectTransform>()->Stretch(inset);
  return go;
}

engine::Image* Panel(const std::string& name, engine::GameObject* parent, const Place& place, engine::Color color,
                     float radius) {
  auto* image = Group(name, parent, place)->AddComponent<engine::Image>();
  image->color = color;
  image->cornerRadius = radius;
  return image;
}

engine::Image* Picture(const std::string& name, engine::GameObject* parent, const Place& place,
                       std::shared_ptr<engine::Texture> texture, engine::Color tint) {
  auto* image = Group(name, parent, place)->AddComponent<engine::Image>();
  image->sprite = std::move(texture);
  image->color = tint;
  // Keeps the texture's proportions when the place has a different ratio.
  image->preserveAspect = true;
  return image;
}

engine::Text* Label(const std::string& name, engine::GameObject* parent, const Place& place, const std::string& text,
                    float fontSize, engine::TextAnchor alignment, engine::Color color) {
  auto* label = Group(name, parent, place)->AddComponent<engine::Text>();
  label->text = text;
  label->fontSize = fontSize;
  label->alignment = alignment;
  label->color = color;
  return label;
}

engine::Button* TextButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           const std::string& caption, engine::Color fill, float fontSize, engine::Color textColor) {
  engine::Image* face = Panel(name, parent, place, fill);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  // With an empty caption there is no "Text" child at all, so code that looks for one must expect
  // null, as IconTextButton does.
  if (!caption.empty()) {
    auto* text = Fill("Text", face->gameObject(), 6.0f)->AddComponent<engine::Text>();
    text->text = caption;
    text->fontSize = fontSize;
    text->color = textColor;
    text->fontStyle = engine::FontStyle::Bold;
    text->shrinkToFit = true;
  }
  return button;
}

engine::Button* IconButton(const std::string& name, engine::GameObject* parent, const Place& place,
                           std::shared_ptr<engine::Texture> icon, engine::Color fill) {
  engine::Image* face = Panel(name, parent, place, fill);
  auto* button = face->gameObject()->AddComponent<engine::Button>();
  // The inset is 16% of the button's height on all sides: a 100 by 100 button leaves 16 around the
  // icon, which gets 68 by 68.
  auto* picture = Fill("Icon", face->gameObject(), place.size.y * 0.16f)->AddComponent<engine::Image>();
  picture->sprite = std::move(icon);
  picture->preserveAspect = true;
  // Touches pass through the picture to the face, which carries the Button.
  picture->raycastTarget = false;
  return button;
}

engine::Dropdown* Choice(const std::string& name, engine::GameObject* parent, const Place& place,
                         std::vector<std::string> options) {
  engine::Image* face = Panel(name, parent, place, style::kButton);
  auto* drop = face->gameObject()->AddComponent<engine::Dropdown>();
  drop->options = std::move(options);
  auto* caption = Fill("Label", face->gameObject(), 10.0f)->AddComponent<engine::Text>();
  caption->alignment = engine::TextAnchor::MiddleLeft;
  caption->color = style::kText;
  // The label is a separate child, so the dropdown has to be handed it.
  drop->captionText = caption;
  drop->style.fontSize = style::kBody;
  return drop;
}

engine::Slider* Slider(const std::string& name, engine::GameObject* parent, const Place& place, float minValue,
                       float maxValue, float step) {
  constexpr float kTrack = 12.0f;
  constexpr float kHandle = 40.0f;
  // Clear, but the whole place takes the finger.
  engine::Image* area = Panel(name, parent, place, engine::Color::Clear(), 0.0f);
  auto* slider = area->gameObject()->AddComponent<engine::Slider>();
  slider->minValue = minValue;
  slider->maxValue = maxValue;
  slider->step = step;
  // Half a handle is kept free at both ends, so that the knob stays inside the place at the
  // extremes: a place 300 wide gets a track of 260. The place must be wider than the 40 units of
  // the handle, or no track is left.
  const float inset = kHandle * 0.5f;
  engine::Image* track = Panel("Track", area->gameObject(), {Pin::Center, {0.0f, 0.0f}, {place.size.x - 2.0f * inset, kTrack}},
                               style::kButton, kTrack * 0.5f);
  // Track, fill and knob all let touches through, so they land on the clear area that holds the
  // Slider.
  track->raycastTarget = false;
  // As large as the track itself: the value shows through the share of the image that is drawn,
  // not through a change of its width.
  engine::Image* fill = Panel("Fill", track->gameObject(), {Pin::Center, {0.0f, 0.0f}, {place.size.x - 2.0f * inset, kTrack}},
                              style::kAccent, kTrack * 0.5f);
  fill->raycastTarget = false;
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  engine::Image* knob = Panel("Handle", track->gameObject(), {Pin::Left, {0.0f, 0.0f}, {kHandle, kHandle}}, style::kText,
                              kHandle * 0.5f);
  knob->raycastTarget = false;
  auto* knobRect = knob->GetComponent<engine::RectTransform>();
  // Pin::Left also put the pivot on the knob's left edge. Moving it to the middle centres the knob
  // on the track's left end, so its centre marks the value.
  knobRect->pivot = {0.5f, 0.5f};
  slider->fill = fill;
  slider->handle = knobRect;
  // The area's own image is clear, so the knob stands in as the control's visible graphic.
  slider->targetGraphic = knob;
  return slider;
}

engine::Button* IconTextButton(const std::string& name, engine::GameObject* parent, const Place& place,
                               std::shared_ptr<engine::Texture> icon, const std::string& caption, engine::Color fill,
                               engine::Color textColor) {
  engine::Button* button = TextButton(name, parent, place, caption, fill, style::kBody, textColor);
  // For a button 100 high the icon is 56 square and starts 30 from the left edge, so it ends at
  // 86.
  const float side = place.size.y * 0.56f;
  Picture("Icon", button->gameObject(), {Pin::Left, {place.size.y * 0.3f, 0.0f}, {side, side}}, std::move(icon), textColor)
      ->raycastTarget = false;
  // Makes room for the icon. At height 100 the text gets 86 narrower and its middle moves right by
  // 43, which leaves the right edge in place and brings the left edge from 6 to 92, just past the
  // icon. Without a caption there is nothing to move.
  if (auto* text = button->gameObject()->GetComponentInChildren<engine::Text>(true)) {
    auto* rect = text->GetComponent<engine::RectTransform>();
    rect->sizeDelta.x -= side + place.size.y * 0.3f;
    rect->anchoredPosition.x += (side + place.size.y * 0.3f) * 0.5f;
  }
  return button;
}

// The image stays a raycast target, unlike the icons on buttons, since the veil has to catch
// touches meant for what lies behind.
engine::Image* Shade(const std::string& name, engine::GameObject* parent, engine::Color color) {
  auto* image = Fill(name, parent)->AddComponent<engine::Image>();
  image->color = color;
  return image;
}

// A positive y raises the card above the middle of its parent.
engine::Image* Card(const std::string& name, engine::GameObject* parent, engine::Vector2 size, float y) {
  return Panel(name, parent, {Pin::Center, {0.0f, y}, size}, style::kPanelSolid, 18.0f);
}

engine::Text* Title(engine::GameObject* card, const std::string& text, engine::Color color, const std::string& name) {
  // The card needs a RectTransform with a fixed size, as Card gives it, for sizeDelta to be its
  // width. A card 500 wide gets a title of 452, with 24 free on either side; the title ends 70
  // below the card's top.
  const float width = card->GetComponent<engine::RectTransform>()->sizeDelta.x - 48.0f;
  return Bold(Label(name, card, {Pin::Top, {0.0f, -18.0f}, {width, 52.0f}}, text, style::kTitle, engine::TextAnchor::MiddleCenter,
                    color));
}

// Hands its argument back so that it can wrap a Label call, as in Title. The text must not be
// null.
engine::Text* Bold(engine::Text* text) {
  text->fontStyle = engine::FontStyle::Bold;
  return text;
}

}  // namespace content::ui
