/*
 * Sets up the process on the first Awake: it claims the static handle, installs the coin receiver,
 * creates the managers missing so far, then installs the report hooks and resets the time scale. A
 * later context finds the handle taken and destroys its object before any of that. The managers
 * sit in one function-local static that DestroyManagers empties.
 */
#include "game/run/GameContext.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "game/progress/Car.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/progress/ProgressReport.h"
#include "game/progress/Set.h"
#include "game/run/GameInterface.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/run/ResManager.h"
#include "game/run/RunReport.h"
#include "game/screens/ScreensReport.h"
#include "promo/GameR.h"
#include "promo/MaroCheck.h"
#include "promo/PromoReport.h"

namespace {

// What the game context created; each lives until the process ends.
struct Managers {
  std::unique_ptr<CarManager> cars;
  std::unique_ptr<PlayerManager> players;
  std::unique_ptr<SetManager> settings;
  std::unique_ptr<MapManager> maps;
  std::unique_ptr<GameMgr> run;
  std::unique_ptr<ResManager> resources;
};

Managers& Created() {
  static Managers managers;
  return managers;
}

}  // namespace

void GameContext::Awake() {
  engine::Application::KeepScreenOn(true);
  if (gameContext) {
    engine::Object::Destroy(gameObject());
    return;
  }
  gameContext = this;
  engine::Object::DontDestroyOnLoad(gameObject());
  GameR::SetPackage(GameManager::kPackageName);
  GameInterface::SetInterface(std::make_unique<GameInterfaceImp>());
  // Reads the pointer at each call, so the answer turns false once DestroyManagers clears the
  // receiver.
  MaroCheck::gameInterfaceSet = [] { return GameInterface::gameInterface != nullptr; };

  Managers& m = Created();
  // An existing instance is kept, so a manager made elsewhere is neither replaced nor owned here.
  if (!CarManager::Instance()) m.cars = std::make_unique<CarManager>(static_cast<int>(cars.size()));
  if (!PlayerManager::Instance()) m.players = std::make_unique<PlayerManager>();
  if (!SetManager::Instance()) m.settings = std::make_unique<SetManager>();
  if (!MapManager::Instance()) m.maps = std::make_unique<MapManager>();
  if (!GameMgr::Instance()) m.run = std::make_unique<GameMgr>();
  if (!ResManager::Instance()) m.resources = std::make_unique<ResManager>();
  ProgressReport::Install();
  RunReport::Install();
  ScreensReport::Install();
  PromoReport::Install();
  engine::Time::SetTimeScale(1.0f);
}

void GameContext::DestroyManagers() {
  Managers& m = Created();
  // Reverse of the creation order, so a manager goes before those made ahead of it.
  m.resources.reset();
  m.run.reset();
  m.maps.reset();
  m.settings.reset();
  m.players.reset();
  m.cars.reset();
  GameInterface::SetInterface(nullptr);
}
