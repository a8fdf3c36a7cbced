/*
 * Lays out the main menu: title, tagline, the large play button and a bar of nine captioned icons
 * along the bottom. The panel is a plain fill with no shade and starts hidden; MenuView on the
 * root receives it at the end.
 */
#include <string>

#include "content/garage/GarageKit.h"
#include "content/garage/GarageScreens.h"
#include "content/ui/GarageIcons.h"
#include "content/ui/RunIcons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/MenuView.h"

namespace content::garage {

using ui::Pin;
namespace style = ui::style;
namespace icons = ui::garage_icons;
namespace run_icons = ui::run_icons;

void BuildMenu(engine::GameObject* canvas) {
  engine::GameObject* root = ui::Fill("MenuView", canvas);
  engine::GameObject* panel = ui::Fill("MenuPanel", root);
  panel->SetActive(false);

  engine::Text* title = ui::Label("Title", panel, {Pin::Top, {0.0f, -72.0f}, {960.0f, 96.0f}}, "LU HIGHWAY", style::kHuge);
  title->fontStyle = engine::FontStyle::Bold;
  ui::Label("Tagline", panel, {Pin::Top, {0.0f, -164.0f}, {960.0f, 40.0f}}, "Endless highway. Heavy traffic. Keep it close.",
            style::kBody, engine::TextAnchor::MiddleCenter, style::kTextDim);

  // Under the middle of the screen, which the self-promotion banner takes.
  PrimaryButton("btnPlay", panel, {Pin::Bottom, {0.0f, 172.0f}, {380.0f, 100.0f}}, "PLAY", run_icons::Play());

  // Made before the icons so that it lies behind them; they are its siblings, not its children. It
  // ends at 156, leaving 16 units below the play button.
  engine::Image* bar = ui::Panel("Bar", panel, {Pin::Bottom, {0.0f, 12.0f}, {1136.0f, 144.0f}}, style::kPanel, 28.0f);
  bar->raycastTarget = false;
  // Holds the icon functions themselves, so a texture is fetched when the loop reaches its entry.
  const struct {
    const char* name;
    std::shared_ptr<engine::Texture> (*icon)();
    const char* caption;
  } buttons[] = {
      {"btnSet", run_icons::Settings, "Settings"},   {"btnGetFree", icons::FreeCoins, "Free coins"},
      {"btnRank", run_icons::Trophy, "Best"},    {"btnLevel", run_icons::Medal, "Awards"},
      {"btnRate", run_icons::Star, "Rate"},      {"btnShare", run_icons::Share, "Share"},
      {"btnGame1", icons::SiblingCar, "Lu Car"}, {"btnMore", icons::MoreGames, "More games"},
      {"btnExit", icons::Exit, "Exit"},
  };
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // 4 is the middle index of nine, giving -480 to 480 in steps of 120. Another entry means
    // changing it, or the row sits off centre.
    const float x = (static_cast<float>(i) - 4.0f) * 120.0f;
    // Starting at 62 leaves the captions 32 to 58 above the screen's edge, inside the bar.
    CaptionedIcon(buttons[i].name, panel, {Pin::Bottom, {x, 62.0f}, {style::kTouch, style::kTouch}}, buttons[i].icon(),
                  buttons[i].caption);
  }

  root->AddComponent<MenuView>()->ViewObject = panel;
}

}  // namespace content::garage
