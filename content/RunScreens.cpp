/*
 * Builds the interface of a road scene as trees of objects, with sizes, positions and captions set
 * in code. BuildRunScreens creates the InputSystem first, and the HUD later hands it the three
 * control groups and the steering wheel. The HUD, pause and game-over views are added to inactive
 * roots, given their panel through ViewObject, and woken when the root is switched on at the end.
 * Dialogs and result cards are built complete but left inactive. Positions are offsets from a
 * pinned edge, corner or centre, and many repeat a neighbour's size, so resizing one element can
 * mean moving others.
 */
#include "content/RunScreens.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/SharedScreens.h"
#include "content/ui/RunIcons.h"
#include "content/ui/UiKit.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimation.h"
#include "game/run/InputSystem.h"
#include "game/run/SteeringWheel.h"
#include "game/run/UIGameStart.h"
#include "game/screens/GameInfoView.h"
#include "game/screens/GameView.h"
#include "game/screens/OverView.h"
#include "game/screens/PauseView.h"

namespace content {
namespace {

namespace icons = ui::run_icons;
namespace style = ui::style;
using engine::Color;
using engine::GameObject;
using engine::Texture;
using engine::TextAnchor;
using engine::Vector2;
using ui::Bold;
using ui::Card;
using ui::IconTextButton;
using ui::Pin;
using ui::Place;
using ui::Shade;
using ui::Title;

// Canvases, back to front.
constexpr int kHudOrder = 0;
constexpr int kCountdownOrder = 5;
constexpr int kPauseOrder = 10;
// The loading overlay in SharedScreens.cpp uses 30, so a new canvas here must stay below that to
// be covered by it.
constexpr int kOverOrder = 20;

// Driving controls: glass over the road that lights up while held.
constexpr Color kDriveFace{0.34f, 0.38f, 0.46f, 0.66f};
constexpr engine::ColorBlock kDriveTints{{0.55f, 0.55f, 0.55f, 1.0f},
                                         {0.62f, 0.62f, 0.62f, 1.0f},
                                         {1.0f, 1.0f, 1.0f, 1.0f},
                                         {0.4f, 0.4f, 0.4f, 0.5f}};
constexpr Color kThrottleTint{0.55f, 0.95f, 0.6f, 1.0f};
constexpr Color kBrakeTint{1.0f, 0.55f, 0.5f, 1.0f};

// The right thumb: the throttle largest in the corner, the brake beside it, nitro above it and the
// camera above that; the left thumb: steering, and the horn above it.
constexpr Vector2 kThrottleSize{150.0f, 210.0f};
constexpr Vector2 kBrakeSize{140.0f, 140.0f};
constexpr float kNitroSize = 120.0f;
constexpr float kSteerSize = 150.0f;
constexpr float kWheelSize = 280.0f;
constexpr float kSmallDrive = 80.0f;
// Centre line of the right thumb's column, from the right edge.
constexpr float kRightColumn = style::kMargin + kThrottleSize.x * 0.5f;

// Built under an inactive root, a screen's view wakes once its panel and fields are in place.
GameObject* HiddenRoot(const std::string& name, GameObject* canvas) {
  GameObject* root = ui::Fill(name, canvas);
  // Switched off before anything is attached, so the caller has to switch the root on again as its
  // last step, or the view stays asleep.
  root->SetActive(false);
  return root;
}

// Read-outs and decoration let fingers through to what is under them; hit tests skip them whole.
void PassPointers(GameObject* root) { root->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false; }

// Starts from the kit's icon button, then replaces its tints and corner radius and takes it out of
// navigation. The icon tint colours only the picture, so the glass face is the same on every
// driving button.
engine::Button* DrivingButton(const std::string& name, GameObject* parent, const Place& place,
                              std::shared_ptr<Texture> icon, Color iconTint = Color::White()) {
  engine::Button* button = ui::IconButton(name, parent, place, std::move(icon), kDriveFace);
  button->navigable = false;
  button->colors = kDriveTints;
  // The shorter side sets the radius, so an oblong button is rounded like a square one: the
  // throttle, 150 by 210, gets 150 * 0.22 = 33.
  button->GetComponent<engine::Image>()->cornerRadius = std::min(place.size.x, place.size.y) * 0.22f;
  // The picture is found by its child name; without a child called Icon the tint is silently
  // dropped.
  if (engine::Transform* picture = button->transform()->Find("Icon")) picture->gameObject()->GetComponent<engine::Image>()->color = iconTint;
  return button;
}

// Throttle and brake of one control group, named with the group's letter.
void Pedals(GameObject* group, const std::string& letter) {
  // Both pedals are pinned to the lower right corner, so the brake's offset has to skip the
  // throttle's width of 150 and a gap. The letter G gives btnThrottleG and btnBrakeG, which keeps
  // the names distinct across the three groups.
  DrivingButton("btnThrottle" + letter, group, {Pin::BottomRight, {-style::kMargin, style::kMargin}, kThrottleSize},
                icons::Throttle(), kThrottleTint);
  DrivingButton("btnBrake" + letter, group,
                {Pin::BottomRight, {-style::kMargin - kThrottleSize.x - style::kGap, style::kMargin}, kBrakeSize},
                icons::Brake(), kBrakeTint);
}

// A rectangle in the lower left corner that turns about its own centre.
GameObject* TurningAtLowerLeft(const std::string& name, GameObject* parent, float size) {
  GameObject* go = ui::Group(name, parent, {Pin::BottomLeft, {style::kMargin, style::kMargin}, {size, size}});
  auto* rect = go->GetComponent<engine::RectTransform>();
  rect->pivot = {0.5f, 0.5f};
  // The anchored position places the pivot, so once the pivot is the centre the position must move
  // by half the size too. A wheel of 280 sits at the margin plus 140 on both axes, which leaves
  // its lower left corner exactly on the margin.
  rect->anchoredPosition = {style::kMargin + size * 0.5f, style::kMargin + size * 0.5f};
  return go;
}

// Sets only the length; the caller fills in the curves, whose key times have to lie within that
// length.
engine::UIAnimation* Animate(GameObject* go, float duration) {
  auto* animation = go->AddComponent<engine::UIAnimation>();
  animation->duration = duration;
  return animation;
}

// ------------------------------------------------------------------------------------------- HUD

void BuildControlGroups(GameObject* panel, InputSystem& input) {
  // Each group fills the whole panel, so the three lie on top of each other with their pedals in
  // the same places. All are left active here; choosing the one to show is up to the InputSystem
  // that receives them.
  GameObject* tilt = ui::Fill("gControll", panel);
  Pedals(tilt, "G");

  GameObject* buttons = ui::Fill("aControll", panel);
  DrivingButton("btnSteerLeft", buttons, {Pin::BottomLeft, {style::kMargin, style::kMargin}, {kSteerSize, kSteerSize}},
                icons::ArrowLeft());
  // Starts one button width and a gap after the left arrow, plus 4 units to keep the two thumb
  // targets apart.
  DrivingButton("btnSteerRight", buttons,
                {Pin::BottomLeft, {style::kMargin + kSteerSize + style::kGap + 4.0f, style::kMargin}, {kSteerSize, kSteerSize}},
                icons::ArrowRight());
  Pedals(buttons, "A");

  GameObject* wheelGroup = ui::Fill("wControll", panel);
  GameObject* wheel = TurningAtLowerLeft("SteeringWheel", wheelGroup, kWheelSize);
  auto* wheelImage = wheel->AddComponent<engine::Image>();
  wheelImage->sprite = icons::SteeringWheel();
  auto* steeringWheel = wheel->AddComponent<SteeringWheel>();
  // The component and the image sit on the same object, whose centred pivot lets it turn in place.
  steeringWheel->UI_Element = wheelImage;
  Pedals(wheelGroup, "W");

  // Handed over only after each group has its buttons, so the input component never holds a
  // half-built group.
  input.gControll = tilt;
  input.aControll = buttons;
  input.wControll = wheelGroup;
  input.steeringWheel = steeringWheel;
}

// The nitro gauge: a bar under the speed read-out, with a flame at its start.
void BuildNitroGauge(GameObject* panel) {
  // The speed panel in BuildGameInfoView is 230 wide and 112 high from the same margin, so an
  // offset of 122 puts this bar 10 units below it at equal width. The two belong to different
  // views, so a change to one must be repeated in the other.
  engine::Image* bar = ui::Panel("NitroGauge", panel, {Pin::TopLeft, {style::kMargin, -style::kMargin - 122.0f}, {230.0f, 32.0f}},
                                 style::kPanel, 16.0f);
  ui::Picture("Flame", bar->gameObject(), {Pin::Left, {6.0f, 0.0f}, {26.0f, 26.0f}}, icons::Nitro());
  ui::Panel("Track", bar->gameObject(), {Pin::Right, {-10.0f, 0.0f}, {182.0f, 12.0f}}, {1.0f, 1.0f, 1.0f, 0.16f}, 6.0f);
  // Lies exactly over the track with the same size and offset, so the track shows wherever the
  // fill is cut back. Its left end is at 230 - 10 - 182 = 38, which is 6 units clear of the flame
  // ending at 32.
  engine::Image* fill = ui::Panel("imgFull", bar->gameObject(), {Pin::Right, {-10.0f, 0.0f}, {182.0f, 12.0f}},
                                  {0.98f, 0.55f, 0.1f, 1.0f}, 6.0f);
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  PassPointers(bar->gameObject());
}

// The pedals and steering live in the control groups, while nitro, camera, horn and pause hang
// directly on the panel, so they stay put when the control scheme changes.
void BuildGameView(GameObject* canvas, InputSystem& input) {
  GameObject* root = HiddenRoot("GameView", canvas);
  GameObject* panel = ui::Fill("Panel", root);
  BuildControlGroups(panel, input);
  // The offset gives the button's right edge, so half its width is added back to centre it on the
  // throttle's column: the right edge is at the margin plus 75 - 60 = 15, and the centre at the
  // margin plus 75.
  DrivingButton("btnFull", panel,
                {Pin::BottomRight, {-kRightColumn + kNitroSize * 0.5f, style::kMargin + kThrottleSize.y + style::kGap},
                 {kNitroSize, kNitroSize}},
                icons::Nitro());
  // Centred on the same column. Its height adds up the throttle, the nitro button and two gaps,
  // with 12 units more, so it must change along with either size.
  DrivingButton("btnCamera", panel,
                {Pin::BottomRight,
                 {-kRightColumn + kSmallDrive * 0.5f,
                  style::kMargin + kThrottleSize.y + kNitroSize + 2.0f * style::kGap + 12.0f},
                 {kSmallDrive, kSmallDrive}},
                icons::Camera());
  // Cleared against the wheel, the tallest of the left-hand controls, and therefore also above the
  // steering buttons: its lower edge is 32 units over the wheel's square of 280.
  DrivingButton("btnHorn", panel, {Pin::BottomLeft, {style::kMargin + 20.0f, style::kMargin + kWheelSize + 32.0f}, {kSmallDrive, kSmallDrive}},
                icons::Horn());
  engine::Button* pause =
      ui::IconButton("btnPause", panel, {Pin::TopRight, {-style::kMargin, -style::kMargin}, {kSmallDrive, kSmallDrive}},
                     icons::Pause(), style::kPanel);
  pause->navigable = false;
  // Pause holds the cancel role on the HUD, as Resume does on the pause card.
  pause->cancel = true;
  BuildNitroGauge(panel);

  root->AddComponent<GameView>()->ViewObject = panel;
  root->SetActive(true);
}

// The score pop-up: "+5" rising and fading beside the score.
void BuildPassScore(GameObject* panel) {
  // Spans -215 to -135 from the centre line, which leaves 25 units before the score panel's left
  // edge at -110.
  engine::Text* popUp = ui::Label("txtPassScore", panel, {Pin::Top, {-175.0f, -40.0f}, {80.0f, 52.0f}}, "+5",
                                  style::kTitle, TextAnchor::MiddleCenter, style::kAccent);
  popUp->fontStyle = engine::FontStyle::Bold;
  engine::UIAnimation* rise = Animate(popUp->gameObject(), 0.9f);
  // Stays opaque until 0.55, then fades to nothing at 0.9, just as the rise of 34 units ends. The
  // scale settles from 1.4 to 1 in the first 0.18, so the text is at its normal size for most of
  // the rise.
  rise->alpha = {{0.0f, 1.0f}, {0.55f, 1.0f}, {0.9f, 0.0f}};
  rise->offsetY = {{0.0f, 0.0f}, {0.9f, 34.0f}};
  rise->scale = {{0.0f, 1.4f}, {0.18f, 1.0f}};
  // Left inactive, so nothing shows until the object is switched on.
  popUp->gameObject()->SetActive(false);
}

// Hangs under the score panel: that is 84 high, so an offset of 96 leaves 12 units between them.
// The badge starts inactive and grows from 0.85 to full size in 0.2.
void BuildHighSpeedBadge(GameObject* panel) {
  engine::Image* badge = ui::Panel("imgHighSpeed", panel, {Pin::Top, {0.0f, -style::kMargin - 96.0f}, {236.0f, 50.0f}});
  GameObject* b = badge->gameObject();
  ui::Picture("Icon", b, {Pin::Left, {10.0f, 0.0f}, {34.0f, 34.0f}}, icons::Lightning());
  ui::Label("Title", b, {Pin::Left, {48.0f, 0.0f}, {110.0f, 40.0f}}, "HIGH SPEED", style::kSmall, TextAnchor::MiddleLeft,
            style::kTextDim);
  // The number ends 34 units from the right edge, exactly where the unit label begins (12 + 22),
  // so its digits grow to the left and the unit stays still.
  ui::Label("txtHighSpeed", b, {Pin::Right, {-34.0f, 0.0f}, {70.0f, 40.0f}}, "0.0", style::kBody, TextAnchor::MiddleRight)
      ->fontStyle = engine::FontStyle::Bold;
  ui::Label("Unit", b, {Pin::Right, {-12.0f, 0.0f}, {22.0f, 40.0f}}, "s", style::kSmall, TextAnchor::MiddleLeft, style::kTextDim);
  Animate(b, 0.2f)->scale = {{0.0f, 0.85f}, {0.2f, 1.0f}};
  b->SetActive(false);
}

// The clock of the timed mode, right of the score; its rim turns green inside an extra-time pickup.
void BuildClock(GameObject* panel) {
  // The panel itself is transparent and only positions the clock; the plate behind the icon and
  // the digits is a child image of its own. The left edge is at 200 - 80 = 120, 10 units right of
  // the score panel.
  engine::Image* clock = ui::Panel("imgTime", panel, {Pin::Top, {200.0f, -style::kMargin}, {160.0f, 84.0f}}, Color::Clear(), 0.0f);
  GameObject* c = clock->gameObject();
  engine::Image* plate = ui::Fill("imgTimeBg", c)->AddComponent<engine::Image>();
  plate->sprite = icons::Plate();
  plate->color = Color::White();
  ui::Picture("Icon", c, {Pin::Left, {14.0f, 0.0f}, {46.0f, 46.0f}}, icons::Clock());
  ui::Label("txtTime", c, {Pin::Right, {-14.0f, 0.0f}, {84.0f, 64.0f}}, "60", style::kTitle, TextAnchor::MiddleRight)
      ->fontStyle = engine::FontStyle::Bold;
  c->SetActive(false);
}

// Holds read-outs only. The canvas group on its root covers the whole view, so a button added
// anywhere below it would get no touches; controls belong in BuildGameView.
void BuildGameInfoView(GameObject* canvas) {
  GameObject* root = HiddenRoot("GameInfoView", canvas);
  GameObject* panel = ui::Fill("Panel", root);

  // Speed, the largest number, with the gear beside it.
  GameObject* speed = ui::Panel("Speed", panel, {Pin::TopLeft, {style::kMargin, -style::kMargin}, {230.0f, 112.0f}})->gameObject();
  ui::Label("txtCurrentSpeed", speed, {Pin::TopLeft, {8.0f, -4.0f}, {142.0f, 78.0f}}, "0", style::kHuge, TextAnchor::MiddleRight)
      ->fontStyle = engine::FontStyle::Bold;
  ui::Label("Unit", speed, {Pin::BottomLeft, {8.0f, 8.0f}, {142.0f, 26.0f}}, "km/h", style::kSmall, TextAnchor::MiddleRight,
            style::kTextDim);
  ui::Label("GearTitle", speed, {Pin::TopRight, {-10.0f, -12.0f}, {64.0f, 24.0f}}, "GEAR", style::kSmall,
            TextAnchor::MiddleCenter, style::kTextDim);
  ui::Label("txtCurrentGear", speed, {Pin::BottomRight, {-10.0f, 10.0f}, {64.0f, 66.0f}}, "1", 56.0f,
            TextAnchor::MiddleCenter, style::kAccent)
      ->fontStyle = engine::FontStyle::Bold;

  GameObject* score = ui::Panel("Score", panel, {Pin::Top, {0.0f, -style::kMargin}, {220.0f, 84.0f}})->gameObject();
  ui::Label("Title", score, {Pin::Top, {0.0f, -6.0f}, {200.0f, 24.0f}}, "SCORE", style::kSmall, TextAnchor::MiddleCenter,
            style::kTextDim);
  ui::Label("txtScore", score, {Pin::Bottom, {0.0f, 4.0f}, {200.0f, 52.0f}}, "0", style::kTitle)->fontStyle =
      engine::FontStyle::Bold;

  BuildPassScore(panel);
  BuildHighSpeedBadge(panel);
  BuildClock(panel);
  PassPointers(root);

  root->AddComponent<GameInfoView>()->ViewObject = panel;
  root->SetActive(true);
}

// ------------------------------------------------------------------------------------- countdown

// Three, two, one: each number pops in over a dark disc for its second.
void BuildCountdown() {
  // This root is not hidden while it is built, so the countdown component is attached to an active
  // object and its step handles are filled in afterwards.
  GameObject* canvas = ui::Canvas("CountdownCanvas", nullptr, kCountdownOrder);
  GameObject* root = ui::Fill("UIGameStart", canvas);
  auto* countdown = root->AddComponent<UIGameStart>();
  // Addresses of the component's own fields, so the loop can fill them by index. There are three
  // entries, so UIGameStart::kSteps must not be more than three.
  engine::Handle<GameObject>* steps[] = {&countdown->g1, &countdown->g2, &countdown->g3};
  for (int i = 0; i < UIGameStart::kSteps; ++i) {
    // Object names count up while the numbers shown count down: with three steps, g1 shows 3, g2
    // shows 2 and g3 shows 1.
    const std::string number = std::to_string(UIGameStart::kSteps - i);
    // A corner radius of 95 is half the side of 190, which turns the square panel into a disc.
    GameObject* step = ui::Panel("g" + std::to_string(i + 1), root, {Pin::Center, {0.0f, 90.0f}, {190.0f, 190.0f}},
                                 style::kPanel, 95.0f)
                           ->gameObject();
    ui::Label("Number", step, {Pin::Center, {0.0f, 4.0f}, {190.0f, 170.0f}}, number, 140.0f, TextAnchor::MiddleCenter,
              style::kAccent)
        ->fontStyle = engine::FontStyle::Bold;
    // The pop takes only the first 0.3 of a step: the number shrinks from 1.5 to its normal size
    // and is fully opaque after 0.12, then stands still.
    engine::UIAnimation* pop = Animate(step, 0.3f);
    pop->scale = {{0.0f, 1.5f}, {0.3f, 1.0f}};
    pop->alpha = {{0.0f, 0.0f}, {0.12f, 1.0f}};
    // Only the first step starts visible; the later ones wait inactive.
    step->SetActive(i == 0);
    *steps[i] = step;
  }
  // The disc sits over the HUD's canvas, so without this it would take touches meant for the
  // controls below.
  PassPointers(root);
}

// ----------------------------------------------------------------------------------------- pause

constexpr Vector2 kPauseCard{880.0f, 480.0f};
// Two columns of 380 with 40 at each side use 840 of the card's 880, which leaves 40 between them.
constexpr float kColumn = 380.0f;

// A label on the left and its value on the right, on one line.
void Figure(GameObject* parent, const std::string& label, const std::string& valueName, Place place) {
  // The row is named after its label and the value after valueName, so changing a caption renames
  // only the row. The width is split 60 to 40: a column of 380 gives 228 to the label and 152 to
  // the number.
  GameObject* row = ui::Group(label, parent, place);
  ui::Label("Label", row, {Pin::Left, {0.0f, 0.0f}, {place.size.x * 0.6f, place.size.y}}, label, style::kBody,
            TextAnchor::MiddleLeft, style::kTextDim);
  Bold(ui::Label(valueName, row, {Pin::Right, {0.0f, 0.0f}, {place.size.x * 0.4f, place.size.y}}, "0", style::kBody,
                 TextAnchor::MiddleRight));
}

// A confirmation over the pause screen: a question, the way back and the action.
void Confirmation(GameObject* panel, const std::string& image, const std::string& question, const std::string& no,
                  const std::string& yes, const std::string& yesCaption) {
  // One caption serves both the title and the action button: RESTART gives the title "RESTART?"
  // and a button marked RESTART. The shade starts inactive and covers the pause card when it is
  // switched on.
  GameObject* shade = Shade(image, panel)->gameObject();
  GameObject* card = Card("Card", shade, {580.0f, 270.0f})->gameObject();
  Title(card, yesCaption + "?");
  ui::Label("Question", card, {Pin::Center, {0.0f, 16.0f}, {520.0f, 60.0f}}, question, style::kBody)->wrap = true;
  engine::Button* back = ui::TextButton(no, card, {Pin::BottomLeft, {32.0f, 28.0f}, {244.0f, 72.0f}}, "CANCEL");
  // The cancel role goes to the button that keeps the run, and the primary role to the one that
  // ends it.
  back->cancel = true;
  engine::Button* act =
      ui::TextButton(yes, card, {Pin::BottomRight, {-32.0f, 28.0f}, {244.0f, 72.0f}}, yesCaption, style::kAccent,
                     style::kBody, style::kOnAccent);
  act->primary = true;
  shade->SetActive(false);
}

// Built like the confirmations, as a hidden shade with a card, but it also fills fields of the
// view, so the PauseView must exist before this is called.
void BuildSettings(GameObject* panel, PauseView& view) {
  GameObject* shade = Shade("imgSet", panel)->gameObject();
  GameObject* card = Card("Card", shade, {640.0f, 540.0f})->gameObject();
  Title(card, "SETTINGS");
  const SettingsControls settings = SettingsRows(card);
  // Only the two dropdowns are stored in the view; the sound button that SettingsRows also returns
  // is not passed on.
  view.dropCamera = settings.camera;
  view.dropControl = settings.control;
  engine::Button* done = ui::TextButton("btnCloseSet", card, {Pin::Bottom, {0.0f, 24.0f}, {300.0f, style::kTouch}}, "DONE",
                                        style::kAccent, style::kBody, style::kOnAccent);
  done->cancel = true;
  done->primary = true;
  shade->SetActive(false);
}

// Order matters here: the card comes first so that the dialogs lie over it, and the view is
// attached before BuildSettings needs it. The root stays inactive throughout, so the view does not
// wake with fields still unset.
void BuildPauseView() {
  GameObject* canvas = ui::Canvas("PauseCanvas", nullptr, kPauseOrder);
  GameObject* root = HiddenRoot("PauseView", canvas);
  GameObject* panel = Shade("Panel", root)->gameObject();
  // Where a self-promotion banner goes, below the card.
  ui::Group("Canvas", panel, {Pin::Bottom, {0.0f, 12.0f}, {320.0f, 150.0f}});

  GameObject* card = Card("Card", panel, kPauseCard, 57.0f)->gameObject();
  Title(card, "PAUSED");
  // Horizontal offsets run from the card's centre to the column's centre: -440 + 40 + 190 = -210
  // on the left, and 210 on the right.
  const float left = -kPauseCard.x * 0.5f + 40.0f + kColumn * 0.5f;
  const float right = kPauseCard.x * 0.5f - 40.0f - kColumn * 0.5f;
  const struct {
    const char* label;
    const char* value;
  } figures[] = {{"SCORE", "txtScore"}, {"DISTANCE", "txtDistance"}, {"CLOSE PASSES", "txtMiss"}, {"HIGH SPEED", "txtHightSpeed"}};
  // Offsets go down from the card's top edge: rows start at -96, -156, -216 and -276, each 52 high
  // with 8 between them.
  float y = -96.0f;
  for (const auto& f : figures) {
    Figure(card, f.label, f.value, {Pin::Top, {left, y}, {kColumn, 52.0f}});
    y -= 60.0f;
  }
  // Icons are listed as functions, and each texture is fetched only when its button is made in the
  // loop below.
  const struct {
    const char* name;
    std::shared_ptr<Texture> (*icon)();
  } extras[] = {{"btnRank", icons::Trophy}, {"btnLevel", icons::Medal}, {"btnTG", icons::Download}};
  float x = 40.0f;
  for (const auto& e : extras) {
    ui::IconButton(e.name, card, {Pin::BottomLeft, {x, 32.0f}, {style::kTouch, style::kTouch}}, e.icon());
    x += style::kTouch + style::kGap;
  }

  // Top edges are written out by hand: this button is 88 high and ends at -184, 16 units above
  // Restart. The three below follow at steps of 88, so a change in height means shifting all of
  // them.
  engine::Button* resume = IconTextButton("btnResume", card, {Pin::Top, {right, -96.0f}, {kColumn, 88.0f}}, icons::Play(),
                                          "RESUME", style::kAccent, style::kOnAccent);
  resume->primary = true;
  resume->cancel = true;
  IconTextButton("btnShowRestart", card, {Pin::Top, {right, -200.0f}, {kColumn, style::kTouch}}, icons::Restart(), "RESTART");
  IconTextButton("btnShowSet", card, {Pin::Top, {right, -288.0f}, {kColumn, style::kTouch}}, icons::Settings(), "SETTINGS");
  IconTextButton("btnShowQuit", card, {Pin::Top, {right, -376.0f}, {kColumn, style::kTouch}}, icons::Home(),
                 "QUIT TO GARAGE");

  auto* view = root->AddComponent<PauseView>();
  BuildSettings(panel, *view);
  Confirmation(panel, "imgRestart", "The run so far is lost.", "btnNoRestart", "btnYesRestart", "RESTART");
  Confirmation(panel, "imgQuit", "The run so far is lost.", "btnNoQuit", "btnYesQuit", "QUIT");
  view->ViewObject = panel;
  // The panel is hidden before the root is switched on, so the view wakes without the pause screen
  // showing for a moment.
  panel->SetActive(false);
  root->SetActive(true);
}

// ------------------------------------------------------------------------------------- game over

void BuildCrashPanel(GameObject* panel) {
  // Offers the way back into the run, or declining it. It starts inactive beside the results
  // panel, under the same parent, so either can be shown without the other.
  GameObject* shade = Shade("imgCrashed", panel)->gameObject();
  GameObject* card = Card("Card", shade, {580.0f, 360.0f})->gameObject();
  Title(card, "CRASHED", style::kWarning);
  ui::Label("Offer", card, {Pin::Top, {0.0f, -86.0f}, {500.0f, 60.0f}}, "Watch a short video to drive on.", style::kBody)->wrap =
      true;
  engine::Button* free = IconTextButton("btnFree", card, {Pin::Bottom, {0.0f, 116.0f}, {420.0f, 88.0f}}, icons::Video(),
                                        "CONTINUE", style::kAccent, style::kOnAccent);
  free->primary = true;
  engine::Button* decline = ui::TextButton("btnCancel", card, {Pin::Bottom, {0.0f, 28.0f}, {420.0f, style::kTouch}}, "NO THANKS");
  decline->cancel = true;
  shade->SetActive(false);
}

// Lays out the run's figures in two columns, the main buttons below them and the small actions at
// the bottom. Every offset is relative to the card of 800 by 520.
void BuildResultsPanel(GameObject* panel) {
  GameObject* shade = Shade("imgOver", panel)->gameObject();
  GameObject* card = Card("Card", shade, {800.0f, 520.0f})->gameObject();
  Title(card, "RESULTS");
  const struct {
    const char* label;
    const char* value;
    const char* unit;
  } figures[] = {{"SCORE", "txtScore", ""},          {"BEST", "txtHightScore", ""},  {"COINS", "txtCoins", ""},
                 {"DISTANCE", "txtDistance", "KM"}, {"CLOSE PASSES", "txtMiss", ""}, {"HIGH SPEED", "txtHighSpeed", "SEC"}};
  // The list fills row by row, even entries on the left and odd ones on the right. DISTANCE is
  // entry 3, so it goes right at x = 185, in the second row at y = -158. The bound of 6 has to
  // match the number of figures.
  for (int i = 0; i < 6; ++i) {
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 185.0f;
    const float y = -96.0f - 62.0f * static_cast<float>(i / 2);
    const auto& f = figures[i];
    // A unit sits right of its number.
    const float unitWidth = *f.unit ? 50.0f : 0.0f;
    // A row with a unit gives up 50 of its 330 units and shifts left by 25 to keep its left edge.
    // On the right side the figure spans 20 to 300 and the unit 300 to 350, together the same 20
    // to 350 as a row without one.
    Figure(card, f.label, f.value, {Pin::Top, {x - unitWidth * 0.5f, y}, {330.0f - unitWidth, 54.0f}});
    if (*f.unit) {
      ui::Label(std::string(f.label) + "Unit", card, {Pin::Top, {x + 165.0f - unitWidth * 0.5f, y}, {unitWidth, 54.0f}},
                f.unit, style::kSmall, TextAnchor::MiddleRight, style::kTextDim);
    }
  }

  engine::Button* again = IconTextButton("btnRestart", card, {Pin::BottomRight, {-40.0f, 120.0f}, {340.0f, 84.0f}},
                                         icons::Restart(), "RESTART", style::kAccent, style::kOnAccent);
  again->primary = true;
  engine::Button* garage =
      IconTextButton("btnMenu", card, {Pin::BottomLeft, {40.0f, 120.0f}, {340.0f, 84.0f}}, icons::Home(), "GARAGE");
  garage->cancel = true;
  const struct {
    const char* name;
    std::shared_ptr<Texture> (*icon)();
  } extras[] = {{"btnRate", icons::Star}, {"btnShare", icons::Share}, {"btnRank", icons::Trophy}, {"btnTG", icons::Download}};
  // The small actions along the bottom on the left, the run's replay on the right.
  float x = 40.0f;
  for (const auto& e : extras) {
    ui::IconButton(e.name, card, {Pin::BottomLeft, {x, 28.0f}, {style::kTouch, style::kTouch}}, e.icon());
    x += style::kTouch + style::kGap;
  }
  // The name comes from OverView's own constant, so the button and the view cannot drift apart.
  IconTextButton(OverView::kReplayButton, card, {Pin::BottomRight, {-40.0f, 28.0f}, {340.0f, style::kTouch}}, icons::Play(),
                 "WATCH REPLAY");
  shade->SetActive(false);
}

void BuildOverView() {
  GameObject* canvas = ui::Canvas("OverCanvas", nullptr, kOverOrder);
  GameObject* root = HiddenRoot("OverView", canvas);
  // Clear, but it takes the fingers: the HUD is out of reach once the run has ended.
  GameObject* panel = Shade("Panel", root, Color::Clear())->gameObject();
  // The cracks fill the screen, so they must not be a touch target. They are added before the two
  // cards and so lie behind them.
  engine::Image* broken = ui::Fill("imgBroken", panel)->AddComponent<engine::Image>();
  broken->sprite = icons::CrackedGlass();
  broken->raycastTarget = false;
  BuildCrashPanel(panel);
  BuildResultsPanel(panel);
  root->AddComponent<OverView>()->ViewObject = panel;
  panel->SetActive(false);
  root->SetActive(true);
}

}  // namespace

// The InputSystem has to exist before the game view is built, because that fills its fields. The
// read-outs go onto the shared HUD canvas before the controls, so the controls lie on top. The
// returned component belongs to its object in the scene, and the caller must not delete it.
InputSystem* BuildRunScreens() {
  GameObject* input = engine::GameObject::Create("InputSystem");
  auto* inputSystem = input->AddComponent<InputSystem>();

  GameObject* hud = ui::Canvas("HudCanvas", nullptr, kHudOrder);
  BuildGameInfoView(hud);
  BuildGameView(hud, *inputSystem);
  BuildCountdown();
  BuildPauseView();
  BuildOverView();
  BuildLoadingScreen();
  return inputSystem;
}

}  // namespace content
