#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"

// The game's start-up, in the first scene: creates the process-wide managers once and keeps the
// car templates, indexed by car id, for the road scenes. It outlives scene loads; a second one (the
// first scene loaded again) removes itself.
class GameContext final : public engine::Component {
 public:
  static inline engine::Handle<GameContext> gameContext;

  // The car templates by id; their number is the number of cars in the catalogue.
  std::vector<std::shared_ptr<const engine::Template>> cars;

  // Frees the managers the game context created (the end of the process, and tests).
  static void DestroyManagers();

 protected:
  void Awake() override;
};
