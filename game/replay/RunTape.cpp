/*
 * Passes the scene's start and end to the active replay system, if any.
 */
#include "game/replay/RunTape.h"

#include "game/replay/ReplaySystem.h"

void RunTape::Awake() {
  if (ReplaySystem* replay = ReplaySystem::Active()) replay->RunBegins();
}

void RunTape::OnDestroy() {
  if (ReplaySystem* replay = ReplaySystem::Active()) replay->RunLeaves();
}
