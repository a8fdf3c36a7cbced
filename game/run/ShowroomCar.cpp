/*
 * Uses the current car's id as an index into the context's car templates and instantiates the
 * match.
 */
#include "game/run/ShowroomCar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "game/progress/Car.h"
#include "game/run/GameContext.h"

void ShowroomCar::Start() {
  const GameContext* context = GameContext::gameContext.get();
  const CarManager* catalogue = CarManager::Instance();
  if (!context || !catalogue || !catalogue->currentCar) return;
  // A negative id becomes a huge size_t, so the bound check below rejects it too.
  const auto id = static_cast<size_t>(catalogue->currentCar->id);
  if (id < context->cars.size() && context->cars[id]) shown = context->cars[id]->Instantiate(transform());
}
