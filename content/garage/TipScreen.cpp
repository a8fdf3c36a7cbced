/*
 * Builds the short message that appears near the top of the screen and fades by itself. The pill
 * starts hidden with empty text, and its animation covers one whole showing.
 */
#include "content/garage/GarageKit.h"
#include "content/garage/GarageScreens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/screens/TipView.h"

namespace content::garage {

using ui::Pin;
namespace style = ui::style;

void BuildTip(engine::GameObject* canvas) {
  engine::GameObject* root = ui::Fill("TipView", canvas);
  // Below the top bar, clear of the balances; it never takes a finger.
  engine::Image* panel = ui::Panel("TipPanel", root, {Pin::Top, {0.0f, -116.0f}, {480.0f, 64.0f}}, style::kSuccess, 32.0f);
  panel->raycastTarget = false;
  panel->gameObject()->SetActive(false);
  engine::Text* message = ui::Label("txtMessage", panel->gameObject(), {Pin::Center, {0.0f, 0.0f}, {448.0f, 56.0f}}, "");
  message->fontStyle = engine::FontStyle::Bold;
  message->shrinkToFit = true;
  // In quickly, a couple of seconds to read, then gone.
  auto* motion = panel->gameObject()->AddComponent<engine::UIAnimation>();
  // Matches the last alpha key, where the message has faded out; lengthen both together.
  motion->duration = 2.4f;
  motion->unscaledTime = true;
  motion->alpha = {{0.0f, 0.0f}, {0.15f, 1.0f}, {2.0f, 1.0f}, {2.4f, 0.0f}};
  // Rises 12 units during the same 0.15 seconds as the fade-in.
  motion->offsetY = {{0.0f, -12.0f}, {0.15f, 0.0f}};

  auto* view = root->AddComponent<TipView>();
  view->ViewObject = panel->gameObject();
  // The view gets the image as well as the object, along with one colour for refusals and one for
  // successes.
  view->background = panel;
  view->refusalColor = {style::kWarning.r, style::kWarning.g, style::kWarning.b, 0.94f};
  view->successColor = {style::kSuccess.r * 0.8f, style::kSuccess.g * 0.8f, style::kSuccess.b * 0.8f, 0.94f};
}

}  // namespace content::garage
