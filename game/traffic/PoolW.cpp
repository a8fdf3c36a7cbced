/*
 * Reuses traffic cars by moving their handles between two lists. Init fills the waiting list,
 * GetAICar moves a random entry to the active one and HideAICar moves it back. The caller must
 * still place and prepare the car it takes.
 */
#include "game/traffic/PoolW.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/traffic/CarAI.h"

void PoolW::Awake() { engine::SceneInstance<PoolW>::Publish(this); }

void PoolW::Init() {
  caraiActive.clear();
  caraiNoActive.clear();
  for (const auto& t : carai) {
    for (int copy = 0; copy < 2; ++copy) {
      engine::GameObject* go = t->Instantiate();
      go->SetActive(false);
      caraiNoActive.emplace_back(go->GetComponent<CarAI>());
    }
  }
}

CarAI* PoolW::GetAICar() {
  if (caraiNoActive.empty()) return nullptr;
  const auto waiting = caraiNoActive.begin() + engine::Random::Int(0, static_cast<int>(caraiNoActive.size()));
  // Copied before the erase, which invalidates the iterator.
  const engine::Handle<CarAI> car = *waiting;
  caraiNoActive.erase(waiting);
  caraiActive.push_back(car);
  car->gameObject()->SetActive(true);
  return car.get();
}

void PoolW::HideAICar(engine::GameObject* obj) {
  if (!obj) return;
  obj->SetActive(false);
  const auto it = std::find_if(caraiActive.begin(), caraiActive.end(),
                               [obj](const engine::Handle<CarAI>& car) { return car && car->gameObject() == obj; });
  // Hiding the same car twice ends here, so it cannot enter the waiting list a second time.
  if (it == caraiActive.end()) return;
  caraiNoActive.push_back(*it);
  caraiActive.erase(it);
}
