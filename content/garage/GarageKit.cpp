/*
 * Composes the garage's shared widgets from the basic pieces of the UI kit. Each function creates
 * its objects under the parent it is given and sets the flags that decide input: cancel for the
 * way back, primary for the main action, and raycastTarget off for decoration that must not catch
 * a touch. Nothing is kept between calls; what a caller may need to adjust is returned.
 */
#include "content/garage/GarageKit.h"

#include "content/ui/GarageIcons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"

namespace content::garage {

using ui::Pin;
using ui::Place;
namespace style = ui::style;
namespace icons = ui::garage_icons;

engine::Button* BackButton(const std::string& name, engine::GameObject* parent) {
  engine::Button* back =
      ui::IconButton(name, parent, {Pin::TopLeft, {style::kMargin, -style::kMargin}, {style::kTouch, style::kTouch}}, icons::Back());
  // This flag is what lets Escape and the gamepad's B press the button.
  back->cancel = true;
  return back;
}

engine::Button* CloseButton(const std::string& name, engine::GameObject* card) {
  engine::Button* close = ui::IconButton(name, card, {Pin::TopRight, {-12.0f, -12.0f}, {style::kTouch, style::kTouch}},
                                         icons::Close(), {1.0f, 1.0f, 1.0f, 0.08f});
  close->cancel = true;
  return close;
}

// The group is called name + "Price" so that the plain name belongs to the text alone. The place
// must be wider than the coin plus 8: at font size 40 in a width of 170, the coin takes 46 and the
// text gets 116.
engine::Text* Price(const std::string& name, engine::GameObject* parent, const Place& place, float fontSize) {
  engine::GameObject* group = ui::Group(name + "Price", parent, place);
  const float icon = fontSize * 1.15f;
  ui::Picture("Coin", group, {Pin::Left, {0.0f, 0.0f}, {icon, icon}}, icons::Coin())->raycastTarget = false;
  engine::Text* amount = ui::Label(name, group, {Pin::Left, {icon + 8.0f, 0.0f}, {place.size.x - icon - 8.0f, place.size.y}},
                                   "0", fontSize, engine::TextAnchor::MiddleLeft);
  amount->fontStyle = engine::FontStyle::Bold;
  return amount;
}

// Returns the pill only. The free-coins button is its sibling under the parent, so hiding the
// returned object leaves that button showing.
engine::GameObject* Wallet(engine::GameObject* parent, bool tickets) {
  // Coins end at 190 and the ticket count at 364, so 220 and 380 close the pill just after its
  // last item.
  const float width = tickets ? 380.0f : 220.0f;
  ui::IconButton("btnGetFree", parent, {Pin::TopRight, {-style::kMargin, -style::kMargin}, {style::kTouch, style::kTouch}},
                 icons::FreeCoins(), {0.3f, 0.8f, 0.42f, 0.9f});
  engine::Image* pill = ui::Panel("Wallet", parent,
                                  {Pin::TopRight, {-style::kMargin - style::kTouch - style::kGap, -style::kMargin},
                                   {width, style::kTouch}},
                                  style::kPanel, style::kTouch * 0.5f);
  pill->raycastTarget = false;
  engine::GameObject* wallet = pill->gameObject();
  Price("txtPlayerCoin", wallet, {Pin::Left, {20.0f, 0.0f}, {170.0f, 48.0f}});
  if (tickets) {
    ui::Picture("Ticket", wallet, {Pin::Left, {206.0f, 0.0f}, {40.0f, 40.0f}}, icons::Ticket())->raycastTarget = false;
    engine::Text* count = ui::Label("txtPlayerTickets", wallet, {Pin::Left, {254.0f, 0.0f}, {110.0f, 48.0f}}, "0",
                                    style::kBody, engine::TextAnchor::MiddleLeft);
    count->fontStyle = engine::FontStyle::Bold;
  }
  return wallet;
}

// Assumes a shade that fills its parent. Shortening it by the bar's height and moving it down by
// half of that keeps the bottom edge still: with a bar of 100 on a height of 640, the veil covers
// 0 to 540 from the bottom.
engine::Image* VeilBelowTopBar(const std::string& name, engine::GameObject* parent) {
  engine::Image* veil = ui::Shade(name, parent);
  engine::RectTransform* rect = veil->rectTransform();
  rect->sizeDelta = {0.0f, -kTopBar};
  rect->anchoredPosition = {0.0f, -kTopBar * 0.5f};
  return veil;
}

engine::Image* DialogCard(const std::string& name, engine::GameObject* parent, engine::Vector2 size,
                          const std::string& title, const std::string& titleName) {
  engine::Image* card = ui::Card(name, parent, size);
  ui::Title(card->gameObject(), title, style::kText, titleName);
  return card;
}

// The button's own text stays empty because the caption needs a place of its own. In a tile 150
// high the picture runs from 12 to 87 below the top and the caption from 108 to 142; under a
// height of 108 they would overlap.
engine::Button* Tile(const std::string& name, engine::GameObject* parent, const Place& place,
                     std::shared_ptr<engine::Texture> icon, const std::string& caption, engine::Color fill) {
  engine::Button* tile = ui::TextButton(name, parent, place, "", fill);
  const float pictureSize = place.size.y * 0.5f;
  engine::Image* picture = ui::Picture("Icon", tile->gameObject(), {Pin::Top, {0.0f, -12.0f}, {pictureSize, pictureSize}},
                                       std::move(icon));
  picture->raycastTarget = false;
  engine::Text* label = ui::Label("Caption", tile->gameObject(), {Pin::Bottom, {0.0f, 8.0f}, {place.size.x - 12.0f, 34.0f}},
                                  caption, style::kSmall);
  label->fontStyle = engine::FontStyle::Bold;
  label->shrinkToFit = true;
  return tile;
}

// The caption hangs outside the button, from 4 to 30 units below it and 20 wider on either side,
// so callers must leave that room free.
engine::Button* CaptionedIcon(const std::string& name, engine::GameObject* parent, const Place& place,
                              std::shared_ptr<engine::Texture> icon, const std::string& caption) {
  engine::Button* button = ui::IconButton(name, parent, place, std::move(icon));
  engine::Text* label = ui::Label("Caption", button->gameObject(), {Pin::Bottom, {0.0f, -30.0f}, {place.size.x + 40.0f, 26.0f}},
                                  caption, style::kSmall, engine::TextAnchor::MiddleCenter, style::kTextDim);
  label->shrinkToFit = true;
  return button;
}

// With an icon, the button's built-in text is left empty and a narrower label replaces it, or the
// caption would appear twice. At 260 by 80 the picture is 36.8 wide, the label ends at 187.2 and
// the picture starts at 199.2.
engine::Button* PrimaryButton(const std::string& name, engine::GameObject* parent, const Place& place,
                              const std::string& caption, std::shared_ptr<engine::Texture> icon) {
  engine::Button* button = ui::TextButton(name, parent, place, icon ? "" : caption, style::kAccent, style::kTitle,
                                          style::kOnAccent);
  button->primary = true;
  if (icon) {
    const float side = place.size.y * 0.46f;
    engine::Image* picture = ui::Picture("Icon", button->gameObject(), {Pin::Right, {-24.0f, 0.0f}, {side, side}},
                                         std::move(icon), style::kOnAccent);
    picture->raycastTarget = false;
    engine::Text* label = ui::Label("Text", button->gameObject(), {Pin::Left, {20.0f, 0.0f}, {place.size.x - side - 56.0f, place.size.y}},
                                    caption, style::kTitle, engine::TextAnchor::MiddleCenter, style::kOnAccent);
    label->fontStyle = engine::FontStyle::Bold;
    label->shrinkToFit = true;
  }
  return button;
}

void PopIn(engine::GameObject* panel) {
  auto* motion = panel->AddComponent<engine::UIAnimation>();
  motion->duration = 0.2f;
  motion->unscaledTime = true;
  // Keys are pairs of time and value. The last key falls at the duration, so the panel ends at
  // full size and opacity; change the two together.
  motion->scale = {{0.0f, 0.94f}, {0.2f, 1.0f}};
  motion->alpha = {{0.0f, 0.4f}, {0.2f, 1.0f}};
}

}  // namespace content::garage
