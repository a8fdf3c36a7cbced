/*
 * Builds the settings rows and the loading overlay. SettingsRows stacks two toggles and two
 * dropdowns on a card supplied by the caller and returns the controls that need wiring up.
 * BuildLoadingScreen makes its own canvas above the others and leaves the overlay hidden.
 */
#include "content/SharedScreens.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "content/ui/RunIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/screens/LoadingView.h"

namespace content {
namespace {

using engine::GameObject;
using engine::TextAnchor;
using ui::Pin;
namespace icons = ui::run_icons;
namespace style = ui::style;

// Over every other canvas of a scene.
constexpr int kLoadingOrder = 30;

// The label takes 220 units of the row and the dropdown the rest, so both follow kSettingsColumn.
engine::Dropdown* ChoiceRow(GameObject* card, const std::string& name, const std::string& label, std::vector<std::string> options,
                            float y) {
  GameObject* row = ui::Group(label, card, {Pin::Top, {0.0f, y}, {kSettingsColumn, 72.0f}});
  ui::Label("Label", row, {Pin::Left, {0.0f, 0.0f}, {220.0f, 72.0f}}, label, style::kBody, TextAnchor::MiddleLeft,
            style::kTextDim);
  engine::Dropdown* drop =
      ui::Choice(name, row, {Pin::Right, {0.0f, 0.0f}, {kSettingsColumn - 220.0f, 72.0f}}, std::move(options));
  // The list fits under the lowest row.
  drop->style.itemHeight = 60.0f;
  return drop;
}

}  // namespace

engine::Button* ToggleRow(GameObject* card, const std::string& name, const std::string& valueName,
                          std::shared_ptr<engine::Texture> icon, const std::string& label, float y) {
  engine::Button* row = ui::IconTextButton(name, card, {Pin::Top, {0.0f, y}, {kSettingsColumn, 72.0f}}, std::move(icon), label);
  // This must run before the value label is added, while the caption is the only text under the
  // button.
  if (auto* caption = row->gameObject()->GetComponentInChildren<engine::Text>(true)) caption->alignment = TextAnchor::MiddleLeft;
  ui::Bold(ui::Label(valueName, row->gameObject(), {Pin::Right, {-24.0f, 0.0f}, {120.0f, 56.0f}}, "On", style::kBody,
                     TextAnchor::MiddleRight, style::kAccent));
  return row;
}

// Rows sit at whole multiples of the step below the card's top, so a new row needs the next
// multiple. The mirror toggle is not returned; it can be reached only by name.
SettingsControls SettingsRows(GameObject* card) {
  const float step = kSettingsRowStep;
  engine::Button* sound = ToggleRow(card, "btnSound", "txtSound", icons::Sound(), "SOUND", -step);
  ToggleRow(card, "btnMirrors", "txtMirrors", icons::Mirror(), "MIRROR", -2.0f * step);
  return {sound, ChoiceRow(card, "dropCamera", "CAMERA", {"In the car", "Behind", "High behind", "Far behind"}, -3.0f * step),
          ChoiceRow(card, "dropControl", "CONTROLS", {"Tilt", "Buttons", "Wheel"}, -4.0f * step)};
}

void BuildLoadingScreen() {
  GameObject* canvas = ui::Canvas("LoadingCanvas", nullptr, kLoadingOrder);
  GameObject* root = ui::Fill("LoadingView", canvas);
  GameObject* overlay = ui::Shade("Loading", root, style::kPanelSolid)->gameObject();
  engine::Image* spinner = ui::Picture("Spinner", overlay, {Pin::Center, {0.0f, 30.0f}, {96.0f, 96.0f}}, icons::Spinner());
  auto* turn = spinner->gameObject()->AddComponent<engine::UIAnimation>();
  turn->duration = 1.0f;
  turn->loop = true;
  // Keeps the spinner turning while game time is stopped.
  turn->unscaledTime = true;
  // Both tangents equal the slope of -360 per second, so the turn is a straight line and loops
  // without slowing at the seam.
  turn->rotation = {{0.0f, 0.0f, -360.0f, -360.0f}, {1.0f, -360.0f, -360.0f, -360.0f}};
  ui::Label("Caption", overlay, {Pin::Center, {0.0f, -50.0f}, {400.0f, 40.0f}}, "LOADING", style::kBody,
            TextAnchor::MiddleCenter, style::kTextDim);
  // The view sits on the root, outside the overlay, so hiding the overlay leaves the view active.
  root->AddComponent<LoadingView>()->LoadingViewObj = overlay;
  overlay->SetActive(false);
}

}  // namespace content
