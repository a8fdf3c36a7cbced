/*
 * Lays out three dialogs of the garage scene under a given canvas: best scores, settings and the
 * question asked before quitting. Each builder makes a root, hides a shade panel below it, puts a
 * card with the pop-in motion on that panel and fills the card. The view component goes onto the
 * root last and gets the panel as its ViewObject, so the view sits outside the object it shows and
 * hides. Only widgets are set up here: scores start at "0" and slider values as empty text.
 */
#include <string>
#include <vector>

#include "content/SharedScreens.h"
#include "content/garage/GarageKit.h"
#include "content/garage/GarageScreens.h"
#include "content/ui/GarageIcons.h"
#include "content/ui/RunIcons.h"
#include "content/ui/UiKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/run/TiltTuning.h"
#include "game/screens/ScoresView.h"
#include "game/screens/SetView.h"
#include "game/screens/ShareView.h"

namespace content::garage {
namespace {

using ui::Pin;
namespace style = ui::style;
namespace icons = ui::garage_icons;

// A settings row with a name, a slider and, right of it, the text valueName that shows its value.
engine::Slider* SliderRow(engine::GameObject* column, const std::string& name, const std::string& valueName,
                          const std::string& label, float y, float min, float max, float step) {
  engine::GameObject* row = ui::Group(label, column, {Pin::Top, {0.0f, y}, {kSettingsColumn, style::kTouch}});
  ui::Label("Label", row, {Pin::Left, {0.0f, 0.0f}, {200.0f, style::kTouch}}, label, style::kBody,
            engine::TextAnchor::MiddleLeft, style::kTextDim);
  // The slider runs from after the name to short of the value.
  constexpr float kStart = 196.0f, kValue = 96.0f, kValueInset = 24.0f;
  // The width is what remains after the name, the value, its inset and a gap of 8. The slider ends
  // 128 units short of the row's right edge and the value begins at 120, so the two never touch.
  engine::Slider* slider = ui::Slider(
      name, row, {Pin::Left, {kStart, 0.0f}, {kSettingsColumn - kStart - kValue - kValueInset - 8.0f, style::kTouch}}, min,
      max, step);
  ui::Bold(ui::Label(valueName, row, {Pin::Right, {-kValueInset, 0.0f}, {kValue, 56.0f}}, "", style::kBody,
                     engine::TextAnchor::MiddleRight, style::kAccent));
  return slider;
}

// Hands the two sliders from DrivingRows to BuildSettings, which stores them on the view.
struct DrivingControls {
  engine::Slider* sensitivity = nullptr;
  engine::Slider* deadZone = nullptr;
};

// The ghost switch, then calibration, sensitivity and dead zone of the tilt (and the stick).
DrivingControls DrivingRows(engine::GameObject* column) {
  // Offsets go down from the column's top. Slot 0 stays empty and the four rows take slots 1 to 4.
  const float step = kSettingsRowStep;
  ToggleRow(column, "btnGhost", "txtGhost", ui::run_icons::Trophy(), "GHOST OF BEST", -step);
  ToggleRow(column, "btnCalibrate", "txtTiltNeutral", ui::run_icons::SteeringWheel(), "CALIBRATE TILT", -2.0f * step);
  // The braces fill the fields in declaration order, so the sensitivity row has to come first.
  // Swapping the calls would compile and cross the two sliders.
  return {SliderRow(column, "sliderSensitivity", "txtSensitivity", "SENSITIVITY", -3.0f * step, TiltTuning::kMinSensitivity,
                    TiltTuning::kMaxSensitivity, 0.1f),
          SliderRow(column, "sliderDeadZone", "txtDeadZone", "DEAD ZONE", -4.0f * step, 0.0f, TiltTuning::kMaxDeadZone, 0.05f)};
}

// Rows of 72 placed 86 apart leave 14 units between neighbours.
constexpr float kRowHeight = 72.0f;
constexpr float kRowStep = 86.0f;

// A score row's picture and name on the left of the card, the row's top at `top`.
void RowLabel(engine::GameObject* card, float top, std::shared_ptr<engine::Texture> icon, const std::string& name) {
  // The picture is 44 high in a row of 72, so dropping it by 14 centres it on the name.
  ui::Picture("Icon", card, {Pin::TopLeft, {40.0f, top - 14.0f}, {44.0f, 44.0f}}, std::move(icon))->raycastTarget = false;
  ui::Label("Name", card, {Pin::TopLeft, {104.0f, top}, {220.0f, kRowHeight}}, name, style::kBody,
            engine::TextAnchor::MiddleLeft);
}

}  // namespace

// Builds one row for each of the three modes that keep a score; free drive gets the note at the
// bottom instead.
void BuildScores(engine::GameObject* canvas) {
  engine::GameObject* root = ui::Fill("ScoresView", canvas);
  engine::GameObject* panel = ui::Shade("ScoresPanel", root)->gameObject();
  panel->SetActive(false);
  engine::GameObject* card = DialogCard("Card", panel, {600.0f, 440.0f}, "BEST SCORES")->gameObject();
  PopIn(card);
  CloseButton("btnClose", card);
  // The position in this list is also the index for icons::Mode and for the txtBest names, so the
  // order must stay in step with both.
  const char* modes[] = {"One-way", "Two-way", "Timed"};
  for (int i = 0; i < 3; ++i) {
    // Row tops fall at -104, -190 and -276. The last row ends at -348, 8 units above the note, so
    // a fourth row would need a taller card.
    const float top = -104.0f - static_cast<float>(i) * kRowStep;
    RowLabel(card, top, icons::Mode(i), modes[i]);
    engine::Text* best = ui::Label("txtBest" + std::to_string(i), card, {Pin::TopRight, {-48.0f, top}, {200.0f, kRowHeight}}, "0",
                                   style::kTitle, engine::TextAnchor::MiddleRight, style::kAccent);
    best->fontStyle = engine::FontStyle::Bold;
  }
  ui::Label("Note", card, {Pin::Bottom, {0.0f, 28.0f}, {520.0f, 56.0f}},
            "Free drive keeps no score. Online leaderboards are not available on this device.", style::kSmall,
            engine::TextAnchor::MiddleCenter, style::kTextDim)
      ->wrap = true;
  root->AddComponent<ScoresView>()->ViewObject = panel;
}

// Builds two columns of rows in one card and passes the dropdowns and sliders to the view.
void BuildSettings(engine::GameObject* canvas) {
  engine::GameObject* root = ui::Fill("SetView", canvas);
  engine::GameObject* panel = ui::Shade("SetPanel", root)->gameObject();
  panel->SetActive(false);
  // Both columns take this same height and start at the card's top, so a row's offset in its
  // column is also its offset in the card.
  const float height = kSettingsRowsHeight + 144.0f;
  engine::GameObject* card = DialogCard("imgSet", panel, {kSettingsColumn * 2.0f + 60.0f, height}, "SETTINGS")->gameObject();
  PopIn(card);
  CloseButton("btnClose", card);
  // The game's settings on the left, how the car is driven on the right.
  const float apart = kSettingsColumn * 0.5f + 10.0f;
  // The card is two columns plus 60 wide. Centres half a column plus 10 from the middle leave 20
  // units between the columns and 20 at either side.
  engine::GameObject* game = ui::Group("Game", card, {Pin::Top, {-apart, 0.0f}, {kSettingsColumn, height}});
  engine::GameObject* driving = ui::Group("Driving", card, {Pin::Top, {apart, 0.0f}, {kSettingsColumn, height}});
  const SettingsControls settings = SettingsRows(game);
  // The keyboard starts at the top row.
  settings.sound->primary = true;
  const DrivingControls tuning = DrivingRows(driving);
  // A child of the card and not of a column, which centres it under both.
  ui::IconTextButton("btnPrivate", card, {Pin::Bottom, {0.0f, 24.0f}, {340.0f, style::kTouch}}, icons::Privacy(),
                     "PRIVACY POLICY");

  auto* view = root->AddComponent<SetView>();
  view->ViewObject = panel;
  view->dropCamera = settings.camera;
  view->dropControl = settings.control;
  view->sliderSensitivity = tuning.sensitivity;
  view->sliderDeadZone = tuning.deadZone;
}

// Builds the quit question, with two tiles for other games above the STAY and QUIT buttons.
void BuildShare(engine::GameObject* canvas) {
  engine::GameObject* root = ui::Fill("ShareView", canvas);
  engine::GameObject* panel = ui::Shade("SharePanel", root)->gameObject();
  panel->SetActive(false);
  // The title gets a name of its own, unlike the other two dialogs, which keep the default
  // "Title".
  engine::GameObject* card = DialogCard("Card", panel, {680.0f, 460.0f}, std::string(ShareView::QUIT), "txtTitle")->gameObject();
  PopIn(card);
  CloseButton("btnClose", card);
  ui::Label("Ask", card, {Pin::Top, {0.0f, -84.0f}, {600.0f, 40.0f}}, "Before you go, try our other games:", style::kBody,
            engine::TextAnchor::MiddleCenter, style::kTextDim);
  Tile("btnLeft", card, {Pin::Center, {-110.0f, 16.0f}, {190.0f, 150.0f}}, icons::SiblingCar(), "Lu Car");
  Tile("btnRight", card, {Pin::Center, {110.0f, 16.0f}, {190.0f, 150.0f}}, icons::SiblingRay(), "Ray");
  ui::TextButton("btnNo", card, {Pin::Bottom, {-130.0f, 32.0f}, {220.0f, style::kTouch}}, "STAY");
  // QUIT carries the primary flag, so the keyboard starts there. The cancel flag belongs to the
  // corner button, not to STAY.
  engine::Button* quit = ui::TextButton("btnYes", card, {Pin::Bottom, {130.0f, 32.0f}, {220.0f, style::kTouch}}, "QUIT",
                                        style::kWarning);
  quit->primary = true;
  root->AddComponent<ShareView>()->ViewObject = panel;
}

}  // namespace content::garage
