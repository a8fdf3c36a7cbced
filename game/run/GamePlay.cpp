/*
 * Builds a run when the road scene starts, then steps it at the physics rate. Start publishes the
 * instance, instantiates the current car's template at this object's pose and hands its controller
 * to the run manager. That handover has to come before SetUpPolice, which reads the controller
 * back from the manager as the police car's target. FixedUpdate runs the manager's update first
 * and then decides whether the sleeping police car should wake.
 */
#include "game/run/GamePlay.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/progress/Car.h"
#include "game/progress/Set.h"
#include "game/run/GameContext.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarAudio.h"
#include "game/run/LineCarControl.h"
#include "game/run/PlayShare.h"
#include "game/run/ResManager.h"
#include "game/run/SoundManager.h"
#include "game/traffic/PoliceCar.h"
#include "game/traffic/SpawnParent.h"

// Clears the handle only if it still points here, so a late destruction can't drop an instance
// that registered afterwards.
void GamePlay::OnDestroy() {
  if (instance == this) instance.Reset();
}

void GamePlay::Start() {
  instance = this;
  const engine::Vector3 own = transform()->position();
  // x and height come from the start position, but z is the plain trailing distance and not a
  // place on the road.
  follow = {own.x, own.y + kFollowHeight, kFollowDistance};
  GameMgr* run = GameMgr::Instance();
  if (!run) return;
  // Cleared ahead of the early returns below, so even a failed build leaves the flag down.
  run->over = false;

  const GameContext* context = GameContext::gameContext.get();
  const CarManager* catalogue = CarManager::Instance();
  if (!context || !catalogue || !catalogue->currentCar) {
    engine::Log::Error("GamePlay: no game context or current car to build the run from");
    return;
  }
  // A negative id becomes a huge unsigned value, so the one bounds check below rejects it too.
  const size_t id = static_cast<size_t>(catalogue->currentCar->id);
  if (id >= context->cars.size() || !context->cars[id]) {
    engine::Log::Error("GamePlay: no template for car " + std::to_string(id));
    return;
  }
  engine::GameObject* car = context->cars[id]->Instantiate(own, transform()->rotation());
  // The car wears the colour applied in the garage, not a preview left on its paint.
  if (const PlayShare* paint = car->GetComponent<PlayShare>()) paint->Paint(catalogue->currentCar->color);
  if (spawnParent) spawnParent->play = car;
  run->lineCarControl = car->GetComponent<LineCarControl>();
  run->spawnParent = spawnParent;

  const LineCarAudio* engineSound = car->GetComponent<LineCarAudio>();
  if (SetManager* settings = SetManager::Instance(); settings && engineSound && engineSound->source) {
    settings->audioList.push_back(engineSound->source.get());
  }
  if (SoundManager* sound = SoundManager::Instance()) sound->StopBGM();

  run->InitPlayer();
  SetUpPolice();
}

// Keeps a police car that is already assigned and only refreshes its target; otherwise it creates
// one. Lane markers are copied up to the shorter of the two lists.
void GamePlay::SetUpPolice() {
  if (!policeCar) {
    const ResManager* resources = ResManager::Instance();
    const auto police = resources ? resources->LoadResource<engine::Template>("PoliceCar") : nullptr;
    if (!police) {
      engine::Log::Error("GamePlay: the resource \"PoliceCar\" is missing");
      return;
    }
    engine::GameObject* go = police->Instantiate(transform()->position(), transform()->rotation());
    policeCar = go->GetComponent<PoliceCar>();
    if (policeCar) {
      policeCar->road = roads;
      for (size_t i = 0; i < policeCar->roadWays.size() && i < roadWay.size(); ++i) policeCar->roadWays[i] = roadWay[i];
    }
    // Inactive is the state FixedUpdate looks for before waking it.
    go->SetActive(false);
  }
  if (policeCar) {
    if (const GameMgr* run = GameMgr::Instance()) policeCar->player = run->lineCarControl;
  }
}

void GamePlay::FixedUpdate() {
  GameMgr* run = GameMgr::Instance();
  if (!run) return;
  run->GameUpdate();

  const LineCarControl* car = run->lineCarControl.get();
  PoliceCar* police = policeCar.get();
  // An active police car ends the step here, so the placement below happens once per activation.
  if (!car || !police || car->CurrentSpeed() < GameMgr::kHighSpeed || police->gameObject()->activeSelf()) return;
  police->speed = PoliceCar::kWakeSpeed;
  const engine::Vector3 own = transform()->position();
  // Only z follows the player: a car at z 500 puts the police at 480, on the start object's x and
  // height.
  police->transform()->SetPosition({own.x, own.y, car->transform()->position().z - kPoliceBehind});
  police->gameObject()->SetActive(true);
}
