/*
 * Entering and leaving the trigger set one flag on the run manager and colour the clock's
 * background, while Update retires the pickup once the player is well past it.
 */
#include "game/run/AddTime.h"

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarControl.h"
#include "game/screens/GameInfoView.h"

namespace {

void MarkClock(bool inside) {
  if (GameMgr* run = GameMgr::Instance()) run->addTime = inside;
  if (GameInfoViewPresenter* presenter = GameInfoViewPresenter::Instance()) {
    if (GameInfoView* info = presenter->view())
      info->ImgTimeBgColor(inside ? engine::Color::Green() : engine::Color::White());
  }
}

}  // namespace

// Which bodies can enter is a matter of the scene's physics layers.
void AddTime::OnTriggerEnter(engine::Collider&) { MarkClock(true); }

void AddTime::OnTriggerExit(engine::Collider&) { MarkClock(false); }

void AddTime::Update() {
  const GameMgr* run = GameMgr::Instance();
  const LineCarControl* car = run ? run->lineCarControl.get() : nullptr;
  // A pickup at z 100 with the player at 160 gives -60, below -50, and is switched off; at 140 it
  // stays.
  if (car && transform()->position().z - car->transform()->position().z < -kBehindPlayer)
    gameObject()->SetActive(false);
}
