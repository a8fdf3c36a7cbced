/*
 * Lays out the garage screen in code: the top row, the car's values on the left, the action tiles
 * on the right, and the panels that open over them for upgrades, paint, daily rewards and the
 * bonus wheel. Small tables of names, icons and prizes drive the repeated rows. BuildGarage calls
 * the part builders in stacking order and then adds the CarsView component, giving it the panel,
 * the turntable, the lock bar and the wheel. The other controls are not handed over as pointers,
 * so their object names must be kept when the layout changes.
 */
#include <string>

#include "content/PlayerCars.h"
#include "content/garage/GarageKit.h"
#include "content/garage/GarageScreens.h"
#include "content/ui/GarageIcons.h"
#include "content/ui/RunIcons.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/screens/Bonus.h"
#include "game/screens/CarsView.h"

namespace content::garage {
namespace {

using engine::Color;
using engine::GameObject;
using ui::Pin;
namespace style = ui::style;
namespace icons = ui::garage_icons;
namespace run_icons = ui::run_icons;

// The side panels hang from the top bar: the car's values on the left, the actions on the right.
// They fit a phone of 19.5:9, whose canvas is 652 high, above the play button.
constexpr float kSideWidth = 340.0f;
// Must hold the heading and four value rows: the last row starts 372 down, and its bar ends at
// 432.
constexpr float kStatsHeight = 472.0f;
// Shared by the upgrade and paint panels. The last upgrade price ends 404 below the panel's top,
// which leaves 20.
constexpr float kSidePanelHeight = 424.0f;
constexpr float kPlayHeight = 80.0f;

// The ten paints on offer.
constexpr Color kPaints[] = {
    {0.95f, 0.95f, 0.96f, 1.0f}, {1.0f, 0.85f, 0.0f, 1.0f},    {1.0f, 0.435f, 0.0f, 1.0f}, {0.86f, 0.1f, 0.12f, 1.0f},
    {0.95f, 0.4f, 0.65f, 1.0f},  {0.478f, 0.019f, 0.882f, 1.0f}, {0.153f, 0.384f, 0.941f, 1.0f}, {0.0f, 0.7f, 0.75f, 1.0f},
    {0.0f, 0.772f, 0.262f, 1.0f}, {0.16f, 0.17f, 0.19f, 1.0f},
};

// What the strip of the bonus wheel pays, image by image.
constexpr BonusPrize kPrizes[] = {{1000, 0}, {0, 1}, {2000, 0}, {500, 0}, {5000, 0}, {1000, 0}, {0, 2}, {10000, 0}};
// The width of one prize on the strip, and the part of the strip in view.
constexpr float kPrizeWidth = 159.0f;
// Tall enough for the winner at its largest.
constexpr engine::Vector2 kStripWindow{5.0f * kPrizeWidth, 290.0f};
// Shifts the strip up from the card's centre. The marker adds the same value, so the two move
// together.
constexpr float kStripY = 8.0f;

// One row of the values panel and, with the same icon and label, one row of the upgrade panel. The
// icon is a function pointer, which lets the table be constexpr and leaves the texture until a
// panel is built.
struct Stat {
  const char* label;
  std::shared_ptr<engine::Texture> (*icon)();
  const char* value;      // the text of the value
  const char* bar;        // the filled bar
  const char* upgrade;    // the upgrade button
  const char* upgradeCost;
};

// The order here is the order of the rows in both panels. A fifth entry would overrun both panel
// heights.
constexpr Stat kStats[] = {
    {"Top speed", icons::Speed, "txtMaxSpeed", "imgSpeed", "btnUpSpeed", "txtSpeedUpCoins"},
    {"Brake", run_icons::Brake, "txtBrake", "imgBrake", "btnUpBrake", "txtBrakeUpCoins"},
    {"Nitro", run_icons::Nitro, "txtMaxFuel", "imgFuel", "btnUpFuel", "txtFuelUpCoins"},
    {"Acceleration", icons::Acceleration, "txtAcc", "imgAcc", "btnUpAcc", "txtAccUpCoins"},
};

// For pictures that should not swallow a touch meant for the control beneath them. It hands the
// same image back so that a call can be wrapped around its creation.
engine::Image* Decor(engine::Image* image) {
  image->raycastTarget = false;
  return image;
}

void TopRow(GameObject* panel) {
  BackButton("btnBack", panel);
  const struct {
    const char* name;
    std::shared_ptr<engine::Texture> (*icon)();
  } buttons[] = {{"btnSet", run_icons::Settings},  {"btnRank", run_icons::Trophy}, {"btnLevel", run_icons::Medal},
                 {"btnRate", run_icons::Star}, {"btnShare", run_icons::Share}, {"btnTG", icons::SiblingCar}};
  for (size_t i = 0; i < std::size(buttons); ++i) {
    // The first button leaves room for the back button, which takes the margin and one touch
    // width, and then a double gap. The others follow at one touch width plus 12.
    const float x = style::kMargin + style::kTouch + 2.0f * style::kGap + static_cast<float>(i) * (style::kTouch + 12.0f);
    ui::IconButton(buttons[i].name, panel, {Pin::TopLeft, {x, -style::kMargin}, {style::kTouch, style::kTouch}},
                   buttons[i].icon(), style::kPanel);
  }
  Wallet(panel, true);
}

void StatsPanel(GameObject* panel) {
  GameObject* stats =
      ui::Panel("Stats", panel, {Pin::TopLeft, {style::kMargin, -kTopBar}, {kSideWidth, kStatsHeight}})->gameObject();
  engine::Text* name = ui::Label("txtCarName", stats, {Pin::Top, {0.0f, -20.0f}, {kSideWidth - 40.0f, 52.0f}}, "",
                                 style::kTitle);
  name->fontStyle = engine::FontStyle::Bold;
  for (size_t i = 0; i < std::size(kStats); ++i) {
    const Stat& stat = kStats[i];
    // Rows are 92 apart below the heading: -96, -188, -280 and -372.
    const float top = -96.0f - static_cast<float>(i) * 92.0f;
    Decor(ui::Picture("Icon", stats, {Pin::TopLeft, {20.0f, top - 4.0f}, {40.0f, 40.0f}}, stat.icon()));
    ui::Label("Label", stats, {Pin::TopLeft, {72.0f, top}, {170.0f, 36.0f}}, stat.label, style::kSmall,
              engine::TextAnchor::MiddleLeft, style::kTextDim);
    engine::Text* value = ui::Label(stat.value, stats, {Pin::TopRight, {-20.0f, top}, {100.0f, 36.0f}}, "", style::kBody,
                                    engine::TextAnchor::MiddleRight);
    value->fontStyle = engine::FontStyle::Bold;
    Decor(ui::Panel("Track", stats, {Pin::TopLeft, {20.0f, top - 48.0f}, {kSideWidth - 40.0f, 12.0f}},
                    {1.0f, 1.0f, 1.0f, 0.12f}, 6.0f));
    // Covers the same rectangle as the track. As a horizontally filled image it can show just a
    // part of its width, and the faint track remains visible in the rest.
    engine::Image* bar = Decor(ui::Panel(stat.bar, stats, {Pin::TopLeft, {20.0f, top - 48.0f}, {kSideWidth - 40.0f, 12.0f}},
                                         style::kAccent, 0.0f));
    bar->type = engine::Image::Type::Filled;
    bar->fillMethod = engine::Image::FillMethod::Horizontal;
  }
}

// A grid of two by two in the right column, in the place where the side panels open. It ends 264
// below the top bar.
void ActionTiles(GameObject* panel) {
  const struct {
    const char* name;
    std::shared_ptr<engine::Texture> (*icon)();
    const char* caption;
  } tiles[] = {{"btnUp", icons::Upgrade, "UPGRADE"},
               {"btnColor", icons::Paint, "PAINT"},
               {"btnBonus", icons::Wheel, "BONUS WHEEL"},
               {"btnDaily", icons::Calendar, "DAILY REWARDS"}};
  // Two tiles and the gap between them add up to exactly the width of a side panel.
  constexpr float kTile = (kSideWidth - style::kGap) * 0.5f;
  for (size_t i = 0; i < std::size(tiles); ++i) {
    // The index splits into column and row: tile 3 gives column 1 and row 1, the lower right one.
    const float column = static_cast<float>(i % 2), row = static_cast<float>(i / 2);
    // Offsets count from the right edge, so the left column is the one moved by a further tile and
    // gap. Rows are 140 apart and tiles 124 high, which leaves 16 between them.
    Tile(tiles[i].name, panel,
         {Pin::TopRight, {-style::kMargin - (1.0f - column) * (kTile + style::kGap), -kTopBar - row * 140.0f}, {kTile, 124.0f}},
         tiles[i].icon(), tiles[i].caption);
  }
}

// A side panel of the right column with its heading and close button.
GameObject* SidePanel(const std::string& name, GameObject* panel, const std::string& title, const std::string& close) {
  // Has the same corner and offset as the action tiles and covers them when open, hence the opaque
  // colour. Upgrade and paint panels also share this place, so only one should be shown at a time.
  engine::Image* side = ui::Panel(name, panel, {Pin::TopRight, {-style::kMargin, -kTopBar}, {kSideWidth, kSidePanelHeight}},
                                  Opaque(style::kPanelSolid));
  // Starts closed; the caller still fills it in while it is inactive.
  side->gameObject()->SetActive(false);
  engine::Text* heading = ui::Label("Title", side->gameObject(), {Pin::TopLeft, {24.0f, -16.0f}, {220.0f, 72.0f}}, title,
                                    style::kTitle, engine::TextAnchor::MiddleLeft);
  heading->fontStyle = engine::FontStyle::Bold;
  heading->shrinkToFit = true;
  CloseButton(close, side->gameObject());
  return side->gameObject();
}

void UpgradePanel(GameObject* panel) {
  GameObject* up = SidePanel("imgUp", panel, "UPGRADE", "btnUpClose");
  for (size_t i = 0; i < std::size(kStats); ++i) {
    const Stat& stat = kStats[i];
    // Tighter than the 92 of the values panel, as this panel is lower: the rows start at -96,
    // -176, -256 and -336.
    const float top = -96.0f - static_cast<float>(i) * 80.0f;
    Decor(ui::Picture("Icon", up, {Pin::TopLeft, {20.0f, top - 16.0f}, {40.0f, 40.0f}}, stat.icon()));
    ui::Label("Label", up, {Pin::TopLeft, {72.0f, top + 2.0f}, {160.0f, 30.0f}}, stat.label, style::kSmall,
              engine::TextAnchor::MiddleLeft, style::kTextDim);
    Price(stat.upgradeCost, up, {Pin::TopLeft, {72.0f, top - 32.0f}, {160.0f, 36.0f}});
    engine::Button* plus = ui::TextButton(stat.upgrade, up, {Pin::TopRight, {-20.0f, top}, {style::kTouch, style::kTouch}}, "+",
                                          style::kAccent, style::kTitle, style::kOnAccent);
    // Marks the first row's button alone, so the panel has one primary button and not four.
    plus->primary = i == 0;
  }
}

void PaintPanel(GameObject* panel) {
  GameObject* paint = SidePanel("imgColor", panel, "PAINT", "btnColorClose");
  // Four thumb-sized swatches across the panel, the last row clear of the apply button.
  constexpr float kSwatch = style::kTouch, kSpacing = 6.0f;
  // Halves what four swatches and their three gaps leave of the panel's width, which centres the
  // grid.
  constexpr float kInset = (kSideWidth - 4.0f * kSwatch - 3.0f * kSpacing) * 0.5f;
  // Ten paints make rows of four, four and two. The last two stand at the left, away from the
  // apply button at the lower right. The names count from 1, so btnColor1 is entry 0 of the paint
  // table, and reordering the table changes which colour a name stands for.
  for (size_t i = 0; i < std::size(kPaints); ++i) {
    const float column = static_cast<float>(i % 4), row = static_cast<float>(i / 4);
    ui::Panel("btnColor" + std::to_string(i + 1), paint,
              {Pin::TopLeft, {kInset + column * (kSwatch + kSpacing), -96.0f - row * (kSwatch + kSpacing)}, {kSwatch, kSwatch}},
              kPaints[i], kSwatch * 0.5f)
        ->gameObject()
        ->AddComponent<engine::Button>();
  }
  // Read from the presenter's constant rather than written out here, so a change of price reaches
  // this label too.
  Price("PaintPrice", paint, {Pin::BottomLeft, {24.0f, 28.0f}, {120.0f, 48.0f}})->text =
      std::to_string(CarsViewPresenter::kPaintPrice);
  engine::Button* apply = ui::TextButton("btnApplyColor", paint, {Pin::BottomRight, {-20.0f, 16.0f}, {150.0f, style::kTouch}},
                                         "APPLY", style::kAccent, style::kBody, style::kOnAccent);
  apply->primary = true;
}

// The bar with the price and the buy button of a car. It starts hidden with an empty price, and
// the returned object goes to the view as its lock object.
GameObject* LockPanel(GameObject* panel) {
  engine::Image* lock = ui::Panel("Lock", panel, {Pin::Bottom, {0.0f, style::kMargin}, {520.0f, 96.0f}}, style::kPanel);
  GameObject* overlay = lock->gameObject();
  Decor(ui::Picture("Padlock", overlay, {Pin::Left, {20.0f, 0.0f}, {52.0f, 52.0f}}, icons::Lock(), style::kTextDim));
  Price("txtCarCoin", overlay, {Pin::Left, {88.0f, 0.0f}, {200.0f, 56.0f}}, style::kTitle);
  engine::Button* buy = ui::TextButton("btnBuyCar", overlay, {Pin::Right, {-12.0f, 0.0f}, {190.0f, style::kTouch}}, "BUY",
                                       style::kAccent, style::kTitle, style::kOnAccent);
  buy->primary = true;
  overlay->SetActive(false);
  return overlay;
}

// A reward's figures on its day card: tickets and coins, one line each.
void RewardLine(GameObject* card, float y, std::shared_ptr<engine::Texture> icon, int amount) {
  GameObject* line = ui::Group("Reward", card, {Pin::Top, {0.0f, y}, {150.0f, 40.0f}});
  Decor(ui::Picture("Icon", line, {Pin::Left, {0.0f, 0.0f}, {36.0f, 36.0f}}, std::move(icon)));
  ui::Label("Amount", line, {Pin::Left, {44.0f, 0.0f}, {106.0f, 40.0f}}, std::to_string(amount), style::kBody,
            engine::TextAnchor::MiddleLeft)
      ->fontStyle = engine::FontStyle::Bold;
}

// Four day cards on a dialog. Each holds a countdown, a check mark and a take button, of which
// only the countdown is visible at first.
void SignPanel(GameObject* panel) {
  engine::Image* veil = VeilBelowTopBar("imgSign", panel);
  veil->gameObject()->SetActive(false);
  GameObject* card = DialogCard("Card", veil->gameObject(), {920.0f, 460.0f}, "DAILY REWARDS")->gameObject();
  PopIn(card);
  CloseButton("btnSignClose", card);
  constexpr float kDay = 196.0f;
  // The presenter's ticket and coin tables are read at 0 to 3, so both need at least four entries.
  for (int i = 0; i < 4; ++i) {
    // Centres the four cards: with a step of 212 they sit at -318, -106, 106 and 318. Their outer
    // edges are at 416 either way, inside the card's half width of 460.
    const float x = (static_cast<float>(i) - 1.5f) * (kDay + 16.0f);
    GameObject* day = ui::Panel("Day", card, {Pin::Center, {x, -36.0f}, {kDay, 300.0f}}, style::kButton)->gameObject();
    Decor(day->GetComponent<engine::Image>());
    ui::Label("Name", day, {Pin::Top, {0.0f, -14.0f}, {kDay, 40.0f}}, "Day " + std::to_string(i + 1), style::kBody)
        ->fontStyle = engine::FontStyle::Bold;
    // Moves down only when a line has been used. A day with tickets and coins shows them at -70
    // and -118; a day with coins alone shows them at -70, with no hole above.
    float y = -70.0f;
    if (CarsViewPresenter::kSignTickets[i] > 0) {
      RewardLine(day, y, icons::Ticket(), CarsViewPresenter::kSignTickets[i]);
      y -= 48.0f;
    }
    if (CarsViewPresenter::kSignCoins[i] > 0) RewardLine(day, y, icons::Coin(), CarsViewPresenter::kSignCoins[i]);
    // Countdown and take button share this place, and the check mark stands over it too, so a day
    // should show just one of the three. Their names count from 0, unlike those of the paint
    // swatches.
    const ui::Place bottom{Pin::Bottom, {0.0f, 16.0f}, {kDay - 28.0f, style::kTouch}};
    ui::Label("txtSign" + std::to_string(i), day, bottom, "--:--:--", style::kBody, engine::TextAnchor::MiddleCenter,
              style::kTextDim);
    Decor(ui::Picture("imgGetSign" + std::to_string(i), day, {Pin::Bottom, {0.0f, 16.0f}, {64.0f, 64.0f}}, icons::Check()))
        ->gameObject()
        ->SetActive(false);
    engine::Button* take = ui::TextButton("btnSign" + std::to_string(i), day, bottom, "TAKE", style::kAccent, style::kBody,
                                          style::kOnAccent);
    take->primary = true;
    take->gameObject()->SetActive(false);
  }
}

// Builds the wheel as a straight strip of prize slots behind a window. The Bonus component sits on
// the veil itself and receives the slots, the prizes, the highlight, the buttons and the two
// curves.
Bonus* BonusPanel(GameObject* panel) {
  engine::Image* veil = VeilBelowTopBar("imgBonus", panel);
  GameObject* bonusPanel = veil->gameObject();
  bonusPanel->SetActive(false);
  GameObject* card = DialogCard("Card", bonusPanel, {980.0f, 520.0f}, "BONUS WHEEL")->gameObject();
  PopIn(card);
  auto* wheel = bonusPanel->AddComponent<Bonus>();
  wheel->btnBonusBack = CloseButton("btnBonusBack", card);

  engine::Image* window = ui::Panel("Strip", card, {Pin::Center, {0.0f, kStripY}, kStripWindow}, {0.02f, 0.02f, 0.03f, 0.9f}, 8.0f);
  Decor(window);
  // Clips the strip to the window. Eight slots of 159 take 1272, but the window shows 795, which
  // is five of them.
  window->gameObject()->AddComponent<engine::RectMask2D>();
  // Slots sit edge to edge: slot 0 is centred at -318, slot 2 under the marker at 0, slot 4 at 318
  // and slot 7 out of view at 795. The gap seen between prizes comes from the face, which is 12
  // narrower than its slot.
  for (size_t i = 0; i < std::size(kPrizes); ++i) {
    const BonusPrize& prize = kPrizes[i];
    // Two prizes to the left of the marker, the rest to its right.
    const float x = (static_cast<float>(i) - 2.0f) * kPrizeWidth;
    // The slot is transparent and as high as the window; what is seen lies in the face inside it.
    // Grown by half, the 176 high face needs 264 of the window's 290.
    engine::Image* slot = ui::Panel("Prize" + std::to_string(i), window->gameObject(),
                                    {Pin::Center, {x, 0.0f}, {kPrizeWidth, kStripWindow.y}}, {0.0f, 0.0f, 0.0f, 0.0f}, 0.0f);
    Decor(slot);
    GameObject* face = Decor(ui::Panel("Face", slot->gameObject(), {Pin::Center, {0.0f, 0.0f}, {kPrizeWidth - 12.0f, 176.0f}},
                                       Opaque(style::kButton)))
                           ->gameObject();
    // Tickets take precedence: a prize with both tickets and coins would show only its tickets, so
    // each entry of the table pays one or the other.
    const bool tickets = prize.tickets > 0;
    Decor(ui::Picture("Icon", face, {Pin::Top, {0.0f, -20.0f}, {84.0f, 84.0f}}, tickets ? icons::Ticket() : icons::Coin()));
    engine::Text* amount = ui::Label("Amount", face, {Pin::Bottom, {0.0f, 18.0f}, {kPrizeWidth - 20.0f, 44.0f}},
                                     tickets ? "x" + std::to_string(prize.tickets) : std::to_string(prize.coins), style::kTitle);
    amount->fontStyle = engine::FontStyle::Bold;
    amount->shrinkToFit = true;
    // The two lists run in parallel: the image at an index shows the prize at the same index. They
    // must be filled together and in the same order.
    wheel->imgBonus.push_back(slot);
    wheel->prizes.push_back(prize);
  }
  // Added after the slots so that its tint lies over the prize in the middle. It is one slot wide
  // and stays centred in the window.
  engine::Image* check = Decor(ui::Panel("Check", window->gameObject(), {Pin::Center, {0.0f, 0.0f}, {kPrizeWidth, 196.0f}},
                                         {style::kAccent.r, style::kAccent.g, style::kAccent.b, 0.22f}, 10.0f));
  wheel->check = check;
  // A child of the card and not of the window, whose mask would cut it off. Its centre is at 8 +
  // 145 + 14 = 167, so it spans 147 to 187 and dips 6 into the strip, whose top is at 153.
  Decor(ui::Picture("Marker", card, {Pin::Center, {0.0f, kStripY + kStripWindow.y * 0.5f + 14.0f}, {40.0f, 40.0f}},
                    icons::Marker(), style::kAccent));

  engine::Button* start = PrimaryButton("btnBonusStart", card, {Pin::Bottom, {0.0f, 20.0f}, {300.0f, kPlayHeight}}, "SPIN", run_icons::Play());
  wheel->btnBonusStart = start;
  // Stands to the right of the spin button: that ends 150 from the middle, and this begins at 250
  // - 80 = 170.
  GameObject* cost = ui::Group("Cost", card, {Pin::Bottom, {250.0f, 40.0f}, {160.0f, 40.0f}});
  Decor(ui::Picture("Ticket", cost, {Pin::Left, {0.0f, 0.0f}, {36.0f, 36.0f}}, icons::Ticket()));
  ui::Label("Each", cost, {Pin::Left, {44.0f, 0.0f}, {116.0f, 40.0f}}, "1 a turn", style::kSmall, engine::TextAnchor::MiddleLeft,
            style::kTextDim);

  // The speed falls from four times the standing value to standing; the winner grows by half
  // with a little overshoot.
  wheel->ac = {{0.0f, 4.0f, 0.0f, 0.0f}, {0.35f, 3.2f}, {1.0f, 1.0f, 0.0f, 0.0f}};
  wheel->ac2 = {{0.0f, 0.5f}, {0.25f, 0.8f}, {1.0f, 0.75f}};
  return wheel;
}

}  // namespace

// Expects the showroom to be made already, since its turntable is passed on to the view. The view
// sits on the root, which stays active, while the panel below it starts hidden and can be switched
// without switching off the view.
void BuildGarage(GameObject* canvas, const Showroom& showroom) {
  GameObject* root = ui::Fill("CarsView", canvas);
  GameObject* panel = ui::Fill("GaragePanel", root);
  panel->SetActive(false);
  TopRow(panel);
  StatsPanel(panel);
  // Stands just inside the left column: margin, panel width and one gap from the edge. The
  // next-car button mirrors it on the right.
  ui::IconButton("btnPreCar", panel, {Pin::Left, {style::kMargin + kSideWidth + style::kGap, 0.0f}, {style::kTouch, 120.0f}},
                 run_icons::ArrowLeft(), style::kPanel);
  ui::IconButton("btnNextCar", panel, {Pin::Right, {-style::kMargin - kSideWidth - style::kGap, 0.0f}, {style::kTouch, 120.0f}},
                 run_icons::ArrowRight(), style::kPanel);
  ActionTiles(panel);
  GameObject* lock = LockPanel(panel);
  PrimaryButton("btnNext", panel, {Pin::BottomRight, {-style::kMargin, style::kMargin}, {260.0f, kPlayHeight}}, "NEXT",
                run_icons::ArrowRight());
  // The side panels come after the action tiles so that they cover them, and the two veiled
  // dialogs come last so that they lie over everything built before.
  UpgradePanel(panel);
  PaintPanel(panel);
  SignPanel(panel);
  Bonus* wheel = BonusPanel(panel);

  // Added once the parts exist, so the pointers it is given are complete.
  auto* view = root->AddComponent<CarsView>();
  view->ViewObject = panel;
  view->CarPos = showroom.turntable;
  view->objLock = lock;
  view->bonus = wheel;
  view->carNames = PlayerCarNames();
}

}  // namespace content::garage
