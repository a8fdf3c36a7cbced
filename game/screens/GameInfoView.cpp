/*
 * Writes the run's read-outs into the HUD. Awake adds the presenter to the same object, InitPanel
 * stores handles to the texts and images, and the setters other than ShowTimeOrDisantce write
 * through those handles without a lookup by name. An empty handle is skipped, so a missing
 * element, or a call before InitPanel, changes nothing there.
 */
#include "game/screens/GameInfoView.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/NumberText.h"

void GameInfoView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<GameInfoViewPresenter>();
}

namespace {

void Show(const engine::Handle<engine::Text>& readOut, std::string text) {
  if (engine::Text* t = readOut.get()) t->text = std::move(text);
}

}  // namespace

void GameInfoView::InitPanel() {
  txtCurrentSpeed_ = GetText("txtCurrentSpeed");
  txtCurrentGear_ = GetText("txtCurrentGear");
  txtScore_ = GetText("txtScore");
  txtPassScore_ = GetText("txtPassScore");
  txtTime_ = GetText("txtTime");
  txtHighSpeed_ = GetText("txtHighSpeed");
  imgHighSpeed_ = GetImage("imgHighSpeed");
  imgTimeBg_ = GetImage("imgTimeBg");
}

void GameInfoView::CurrentSpeed(float speed) { Show(txtCurrentSpeed_, number_text::Truncated(speed)); }

void GameInfoView::Gear(int gear) { Show(txtCurrentGear_, std::to_string(gear + 1)); }

void GameInfoView::Score(int score) {
  Show(txtScore_, std::to_string(score));
  // Hidden and shown again, the pop-up's animation starts over.
  if (engine::Text* popUp = txtPassScore_.get()) {
    // Only the animation restarts here; the pop-up's own text is left as it is.
    popUp->gameObject()->SetActive(false);
    popUp->gameObject()->SetActive(true);
  }
}

void GameInfoView::Time(int seconds) { Show(txtTime_, std::to_string(seconds)); }

void GameInfoView::HighSpeedOnce(float value) { Show(txtHighSpeed_, number_text::OneDecimal(value)); }

void GameInfoView::ShowOrHideHighSpeed(bool b) {
  engine::Image* badge = imgHighSpeed_.get();
  // SetActive is called only on a change, so passing the same value every frame does not switch
  // the badge again.
  if (badge && badge->gameObject()->activeSelf() != b) badge->gameObject()->SetActive(b);
}

void GameInfoView::ShowTimeOrDisantce(bool b) { SetImageState("imgTime", b); }

void GameInfoView::ImgTimeBgColor(engine::Color color) {
  if (engine::Image* background = imgTimeBg_.get()) background->color = color;
}

// Goes through the view, so an update that arrives while there is none is dropped.
void GameInfoViewPresenter::UpdateTime(int seconds) {
  if (GameInfoView* v = view()) v->Time(seconds);
}
