/*
 * Runs the start countdown as one coroutine launched from Start: it resets the time scale to 1,
 * shows g1, g2 and g3 in turn, then raises the run's start flag, initialises the pool and hides
 * its own object.
 */
#include "game/run/UIGameStart.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/run/GameMgr.h"
#include "game/traffic/PoolW.h"

void UIGameStart::Start() { StartRoutine(Countdown()); }

void UIGameStart::ShowOnly(int step) {
  const engine::Handle<engine::GameObject>* images[] = {&g1, &g2, &g3};
  for (int i = 0; i < kSteps; ++i) {
    // Writing every state each step also hides the previous image: step 1 turns g2 on and g1 and
    // g3 off.
    if (*images[i]) (*images[i])->SetActive(i == step);
  }
}

engine::Routine UIGameStart::Countdown() {
  engine::Time::SetTimeScale(1.0f);
  for (int step = 0; step < kSteps; ++step) {
    ShowOnly(step);
    co_await engine::WaitForSeconds{kStepSeconds};
  }
  if (GameMgr* run = GameMgr::Instance()) run->start = true;
  if (PoolW* pool = PoolW::Instance()) pool->Init();
  gameObject()->SetActive(false);
}
