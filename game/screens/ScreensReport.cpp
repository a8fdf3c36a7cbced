/*
 * Adds a description of the screens to the state report as JSON. Install registers one callback,
 * which asks ViewMono for the views now shown, has ViewSection read each one's dictionaries, and
 * adds the last tip. Nothing is cached here, so each report reads the controls as they are at that
 * moment.
 */
#include "game/screens/ScreensReport.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/StateReport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/TipView.h"
#include "game/screens/ViewMono.h"

using nlohmann::json;

namespace {

// False for a control that is gone as well as for an inactive or disabled one.
template <class T>
bool Visible(const engine::Handle<T>& control) {
  return control && control->isActiveAndEnabled();
}

// Where a control is on screen, in whole pixels from the lower left as the input layer counts:
// [x, y, width, height]. A player's pointer, or a test driving the window, presses its middle.
json ScreenRect(const engine::Selectable& control) {
  const engine::RectTransform* r = control.rectTransform();
  if (!r) return nullptr;
  const engine::Rect rect = r->screenRect();
  const long left = std::lround(rect.x), bottom = std::lround(rect.y);
  // The edges are rounded and the size is their difference, so neighbouring controls share an
  // edge. With x 10.4 and width 20.4 the edges are 10 and 31 and the width is 21, where rounding
  // the width alone would give 20.
  return {left, bottom, std::lround(rect.x + rect.width) - left, std::lround(rect.y + rect.height) - bottom};
}

json ViewSection(const ViewMono& view) {
  json texts = json::object(), buttons = json::object(), images = json::object(), dropdowns = json::object();
  for (const auto& [name, text] : view.TextDict) {
    if (Visible(text)) texts[name] = text->text;
  }
  for (const auto& [name, button] : view.ButtonDict) {
    if (Visible(button)) buttons[name] = {{"interactable", button->IsInteractable()}, {"rect", ScreenRect(*button)}};
  }
  for (const auto& [name, image] : view.ImgDict) {
    // An image that is not of the filled type counts as full, whatever its fillAmount holds.
    if (Visible(image)) images[name] = {{"fill", image->type == engine::Image::Type::Filled ? image->fillAmount : 1.0f}};
  }
  for (const engine::Dropdown* drop : view.gameObject()->GetComponentsInChildren<engine::Dropdown>()) {
    // Keyed by object name, so of two drop-downs with one name the later value stays.
    dropdowns[drop->gameObject()->name()] = drop->value();
  }
  return {{"texts", texts}, {"buttons", buttons}, {"images", images}, {"dropdowns", dropdowns}};
}

}  // namespace

void ScreensReport::Install() {
  static bool installed = false;
  // A second call must not register the callback again.
  if (installed) return;
  installed = true;
  engine::StateReport::Add([](json& report) {
    json ui = json::object();
    for (const ViewMono* view : ViewMono::ShownViews()) ui[view->ViewName()] = ViewSection(*view);
    report["ui"] = ui;
    const auto& tip = TipViewPresenter::LastTip();
    // Null until a first tip has been given.
    report["tip"] = tip ? json(*tip) : json(nullptr);
  });
}
