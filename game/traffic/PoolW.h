#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"
#include "engine/core/Template.h"

class CarAI;

// The fixed set of traffic cars of a road scene, two copies of each template: every car is either
// on the road (caraiActive) or waiting inactive (caraiNoActive), in the order it got there.
class PoolW final : public engine::Component {
 public:
  // The pool of the loaded road scene, or null.
  static PoolW* Instance() { return engine::SceneInstance<PoolW>::Get(); }

  std::vector<std::shared_ptr<const engine::Template>> carai;
  std::vector<engine::Handle<CarAI>> caraiActive;
  std::vector<engine::Handle<CarAI>> caraiNoActive;

  // Builds the pool: two inactive copies of every template, all waiting.
  void Init();
  // Takes a random waiting car onto the road; null when none is waiting.
  CarAI* GetAICar();
  // Deactivates obj and, when it is a car on the road, returns it to the waiting list.
  void HideAICar(engine::GameObject* obj);

 protected:
  void Awake() override;
};
