/*
 * Builds the screen where the player picks a road and then a mode. Both steps are pages in one
 * hidden panel: the road page is active inside it and the mode page starts inactive, so the road
 * comes first when the panel is shown. Repeated widgets carry their index in the name. Creation
 * order matters, because later siblings lie over earlier ones: a highlight has to be made before
 * the cards it frames.
 */
#include <string>

#include "content/garage/GarageKit.h"
#include "content/garage/GarageScreens.h"
#include "content/ui/GarageIcons.h"
#include "content/ui/RunIcons.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/MapView.h"

namespace content::garage {
namespace {

using engine::GameObject;
using ui::Pin;
namespace style = ui::style;
namespace icons = ui::garage_icons;
namespace run_icons = ui::run_icons;

// Two map cards, or four mode cards and their gaps, fit between the margins of a 4:3 screen, where
// the canvas is 1108 units across.
constexpr engine::Vector2 kMapCard{500.0f, 400.0f};
// Four of these with gaps of 24 take 1048 units, just as two map cards with their gap of 48 do.
constexpr engine::Vector2 kModeCard{244.0f, 360.0f};
// The highlight shows as a bright border round the chosen card.
constexpr float kBorder = 8.0f;

// Indexed by map number, as are kMapLooks, icons::MapPicture and the button names in MapPage.
const char* const kMapNames[] = {"Pine Hills", "Sunset Avenue"};
const char* const kMapLooks[] = {"Morning, wind turbines, one road each way", "Evening, street lamps, a double line"};

// The text on one mode card; the mode's number is its position in kModes.
struct Mode {
  const char* name;
  const char* about;
};
// The order carries meaning: ModePage gives indices 0 to 2 a score and index 3 none, and the
// scores dialog lists the first three the same way.
constexpr Mode kModes[] = {
    {"One-way", "Traffic keeps to its lanes"},
    {"Two-way", "Oncoming traffic on the left"},
    {"Timed", "Beat the clock, drive through extra time"},
    {"Free drive", "No crash ends the drive"},
};

// A clear container over the whole panel, so that one SetActive switches a complete step. It must
// not take touches, because it lies over the wallet's free-coins button, which was made earlier.
engine::Image* Page(const std::string& name, GameObject* panel) {
  engine::Image* page = ui::Panel(name, panel, {Pin::Center, {0.0f, 0.0f}, {0.0f, 0.0f}}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
  page->rectTransform()->Stretch();
  page->raycastTarget = false;
  return page;
}

// Uses the back button's margin and height, so the two line up.
void Title(GameObject* page, const std::string& text) {
  ui::Label("Title", page, {Pin::Top, {0.0f, -style::kMargin}, {560.0f, style::kTouch}}, text, style::kTitle)->fontStyle =
      engine::FontStyle::Bold;
}

// A filled panel, not an outline: for a 500 by 400 card it measures 516 by 416, and the card on
// top leaves 8 units showing all round. The corner radius grows by the same 8 to keep the border
// even.
engine::Image* Highlight(const std::string& name, GameObject* page, engine::Vector2 card, engine::Vector2 at) {
  engine::Image* mark = ui::Panel(name, page, {Pin::Center, at, {card.x + 2.0f * kBorder, card.y + 2.0f * kBorder}},
                                  style::kAccent, style::kRadius + kBorder);
  mark->raycastTarget = false;
  return mark;
}

void MapPage(GameObject* panel) {
  GameObject* page = Page("imgScene", panel)->gameObject();
  BackButton("btnBack", page);
  Title(page, "CHOOSE A ROAD");
  // Centres at -274 and 274 leave 48 units between the cards.
  const float xs[] = {-(kMapCard.x * 0.5f + 24.0f), kMapCard.x * 0.5f + 24.0f};
  // Starts behind map 0.
  Highlight("imgMapbg", page, kMapCard, {xs[0], 0.0f});
  for (int i = 0; i < 2; ++i) {
    const ui::Place place{Pin::Center, {xs[i], 0.0f}, kMapCard};
    engine::Button* card = ui::TextButton("btnMap" + std::to_string(i), page, place, "");
    GameObject* face = card->gameObject();
    // 472 wide gives 295 high, which ends 7 units above the name.
    ui::Picture("Picture", face, {Pin::Top, {0.0f, -14.0f}, {kMapCard.x - 28.0f, (kMapCard.x - 28.0f) * 0.625f}},
                icons::MapPicture(i))
        ->raycastTarget = false;
    ui::Label("Name", face, {Pin::Bottom, {0.0f, 44.0f}, {kMapCard.x - 40.0f, 40.0f}}, kMapNames[i], style::kBody)->fontStyle =
        engine::FontStyle::Bold;
    ui::Label("Look", face, {Pin::Bottom, {0.0f, 14.0f}, {kMapCard.x - 40.0f, 30.0f}}, kMapLooks[i], style::kSmall,
              engine::TextAnchor::MiddleCenter, style::kTextDim);

    // While the map is locked its card is dimmed, and the buy button on it says the price.
    engine::Button* locked = ui::TextButton("btnLocked" + std::to_string(i), page,
                                            {Pin::Center, {xs[i], -kMapCard.y * 0.5f + 60.0f}, {300.0f, 84.0f}}, "",
                                            {0.0f, 0.0f, 0.0f, 0.0f});
    GameObject* buy = locked->gameObject();
    // The buy button is centred 140 units below the card's middle, so its children move up by 140
    // to cover the card exactly.
    engine::Image* dim = ui::Panel("Dim", buy, {Pin::Center, {0.0f, kMapCard.y * 0.5f - 60.0f}, kMapCard}, {0.0f, 0.0f, 0.0f, 0.6f});
    // A touch on the dimmed part outside the buy button passes through to the card's own button.
    dim->raycastTarget = false;
    ui::Picture("Padlock", buy, {Pin::Center, {0.0f, kMapCard.y * 0.5f - 40.0f}, {96.0f, 96.0f}}, icons::Lock())->raycastTarget =
        false;
    // The button's own fill is clear, since it would lie under the dimming. This face is made
    // after the dimming and so stays bright.
    engine::Image* button = ui::Panel("Face", buy, {Pin::Center, {0.0f, 0.0f}, {300.0f, 84.0f}}, style::kAccent);
    button->raycastTarget = false;
    ui::Label("Buy", button->gameObject(), {Pin::Left, {24.0f, 0.0f}, {100.0f, 84.0f}}, "BUY", style::kTitle,
              engine::TextAnchor::MiddleLeft, style::kOnAccent)
        ->fontStyle = engine::FontStyle::Bold;
    Price("txtMapPrice" + std::to_string(i), button->gameObject(), {Pin::Right, {-20.0f, 0.0f}, {150.0f, 48.0f}}, style::kTitle)
        ->color = style::kOnAccent;
    // Takes the dimming, padlock and price with it, so a card looks unlocked until this object is
    // shown.
    buy->SetActive(false);
  }
  PrimaryButton("btnNext", page, {Pin::BottomRight, {-style::kMargin, style::kMargin}, {260.0f, 80.0f}}, "NEXT",
                run_icons::ArrowRight());
}

// Its back button and highlight have names that differ from those of the road page, as both pages
// live under one panel.
void ModePage(GameObject* panel) {
  engine::Image* pageImage = Page("imgType", panel);
  GameObject* page = pageImage->gameObject();
  page->SetActive(false);
  BackButton("btnBack1", page);
  Title(page, "CHOOSE A MODE");
  // Centres the row on the page: indices 0 to 3 give -402, -134, 134 and 402.
  const auto x = [](int i) { return (static_cast<float>(i) - 1.5f) * (kModeCard.x + 24.0f); };
  // The height of 20 must match the cards' own.
  Highlight("imgMapbg2", page, kModeCard, {x(0), 20.0f});
  for (int i = 0; i < 4; ++i) {
    engine::Button* card = ui::TextButton("btnType" + std::to_string(i), page, {Pin::Center, {x(i), 20.0f}, kModeCard}, "");
    GameObject* face = card->gameObject();
    ui::Picture("Icon", face, {Pin::Top, {0.0f, -28.0f}, {96.0f, 96.0f}}, icons::Mode(i))->raycastTarget = false;
    ui::Label("Name", face, {Pin::Top, {0.0f, -140.0f}, {kModeCard.x - 24.0f, 40.0f}}, kModes[i].name, style::kBody)->fontStyle =
        engine::FontStyle::Bold;
    engine::Text* about = ui::Label("About", face, {Pin::Top, {0.0f, -184.0f}, {kModeCard.x - 40.0f, 64.0f}}, kModes[i].about,
                                    style::kSmall, engine::TextAnchor::UpperCenter, style::kTextDim);
    about->wrap = true;
    ui::Label("Best", face, {Pin::Bottom, {0.0f, 56.0f}, {kModeCard.x - 24.0f, 28.0f}}, i < 3 ? "BEST" : "NO SCORE",
              style::kSmall, engine::TextAnchor::MiddleCenter, style::kTextDim);
    if (i < 3) {
      engine::Text* best = ui::Label("txtTypeScore" + std::to_string(i), face, {Pin::Bottom, {0.0f, 14.0f}, {kModeCard.x - 24.0f, 44.0f}},
                                     "0", style::kTitle, engine::TextAnchor::MiddleCenter, style::kAccent);
      best->fontStyle = engine::FontStyle::Bold;
    }
  }
  PrimaryButton("btnPlay", page, {Pin::BottomRight, {-style::kMargin, style::kMargin}, {260.0f, 80.0f}}, "PLAY", run_icons::Play());
}

}  // namespace

void BuildMap(GameObject* canvas, const Showroom& showroom) {
  GameObject* root = ui::Fill("MapView", canvas);
  // A veil over the whole screen: the garage's controls below it cannot be reached.
  GameObject* panel = ui::Shade("MapPanel", root)->gameObject();
  panel->GetComponent<engine::Image>()->color = style::kPanel;
  panel->SetActive(false);
  // A child of the panel and not of a page, so the balance stays in place while the steps change.
  Wallet(panel, false);
  MapPage(panel);
  ModePage(panel);
  auto* view = root->AddComponent<MapView>();
  view->ViewObject = panel;
  // Lets the view reach the 3D stage, which is hidden behind this screen.
  view->carContatiner = showroom.stage;
}

}  // namespace content::garage
