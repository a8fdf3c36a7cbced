/*
 * Keeps a chosen index within the options, mirrors it in the caption and, while open, owns a list
 * object built afresh by each Show. Clicks and key submits both end in Submit, which opens or
 * closes that list; clicking an item sets the value, then hides the list. The listeners reach the
 * drop-down through a handle they test first, because the list hangs from the canvas and not from
 * the drop-down.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

RectTransform* AddRect(GameObject* o) { return o->AddComponent<RectTransform>(); }

}  // namespace

// With no options this gives 0, which is not a valid index then, so readers of value_ must check
// for an empty list.
int Dropdown::Clamp(int value) const {
  return options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::SetValue(int value) {
  const int v = Clamp(value);
  // Compared after clamping: with three options and 2 chosen, SetValue(9) becomes 2 and nobody is
  // told.
  if (v == value_) return;
  SetValueWithoutNotify(v);
  onValueChanged.Invoke(v);
}

void Dropdown::SetValueWithoutNotify(int value) {
  value_ = Clamp(value);
  RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.get()) caption->text = options.empty() ? std::string() : options[static_cast<size_t>(value_)];
}

void Dropdown::Start() { RefreshShownValue(); }

void Dropdown::OnDisable() {
  // The list is not below this object in the tree, so it would stay open if it were not closed
  // here.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnPointerClick(const PointerEventData&) { Submit(); }

void Dropdown::Submit() {
  if (!IsInteractable()) return;
  if (expanded()) {
    Hide();
  } else {
    Show();
  }
}

ControlActions Dropdown::ScriptActions() {
  ControlActions actions = Selectable::ScriptActions();
  const Handle<Dropdown> self(this);
  actions.select = [self](int index) {
    if (self) self->SetValue(index);
  };
  return actions;
}

void Dropdown::Hide() {
  if (GameObject* list = list_.get()) Destroy(list);
  // Makes expanded() false at once, without waiting for the deferred destruction.
  list_.Reset();
}

void Dropdown::Show() {
  Canvas* canvas = rectTransform() ? rectTransform()->canvas() : nullptr;
  if (expanded() || !canvas || options.empty()) return;
  const RectLayout own = rectTransform()->Resolve();
  // The corners are taken into canvas space because the panel is placed from the canvas's bottom
  // left.
  const Vector2 low = own.toCanvas.Apply(own.rect.min());
  const Vector2 high = own.toCanvas.Apply(own.rect.max());
  const float width = high.x - low.x;
  const float itemHeight = style.itemHeight > 0.0f ? style.itemHeight : high.y - low.y;
  const float height = itemHeight * static_cast<float>(options.size());
  // Below the drop-down when it fits, else above it.
  const float bottom = low.y - height >= 0.0f ? low.y - height : std::min(high.y, canvas->size().y - height);

  // Over everything else on the canvas, with a catcher of clicks beside the list.
  GameObject* list = GameObject::Create("Dropdown List", canvas->transform());
  list_ = list;
  AddRect(list)->Stretch();
  list->AddComponent<Image>()->color = Color::Clear();
  auto* blocker = list->AddComponent<Button>();
  blocker->navigable = false;
  blocker->cancel = true;
  const Handle<Dropdown> self(this);
  blocker->onClick.AddListener([self] {
    if (self) self->Hide();
  });

  GameObject* panel = GameObject::Create("Items", list->transform());
  RectTransform* panelRect = AddRect(panel);
  panelRect->SetAnchors(Vector2::Zero(), Vector2::Zero());
  panelRect->pivot = Vector2::Zero();
  panelRect->anchoredPosition = {low.x, bottom};
  panelRect->sizeDelta = {width, height};
  panel->AddComponent<Image>()->color = style.list;

  Selectable* chosen = nullptr;
  for (size_t i = 0; i < options.size(); ++i) {
    GameObject* item = GameObject::Create("Item " + std::to_string(i) + ": " + options[i], panel->transform());
    RectTransform* r = AddRect(item);
    r->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    r->pivot = {0.5f, 1.0f};
    // Items hang from the panel's top: at a height of 60, item 2 starts 120 down and is 56 high,
    // which leaves a gap of 4.
    r->anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
    r->sizeDelta = {-4.0f, itemHeight - 4.0f};
    item->AddComponent<Image>()->color = static_cast<int>(i) == value_ ? style.chosen : style.item;
    auto* button = item->AddComponent<Button>();
    button->onClick.AddListener([self, index = static_cast<int>(i)] {
      if (!self) return;
      self->SetValue(index);
      self->Hide();
    });
    if (static_cast<int>(i) == value_) chosen = button;

    GameObject* label = GameObject::Create("Label", item->transform());
    AddRect(label)->Stretch(8.0f);
    auto* text = label->AddComponent<Text>();
    text->text = options[i];
    text->fontSize = style.fontSize;
    text->color = style.text;
  }
  // Focus starts on the current choice, so keys move from there.
  FocusNavigator::SetFocus(chosen);
}

}  // namespace engine
