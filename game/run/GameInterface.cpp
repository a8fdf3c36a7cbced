#include "game/run/GameInterface.h"

#include "engine/core/Scene.h"
#include "game/progress/Player.h"
#include "game/replay/ReplaySystem.h"
#include "game/run/GameMgr.h"
#include "game/screens/CarsView.h"
#include "game/screens/MapView.h"
#include "game/screens/OverView.h"
#include "game/screens/TipView.h"

void GameInterface::AddCoins(int) {}

void GameInterfaceImp::ContinueRun() {
  if (OverViewPresenter* screen = OverViewPresenter::Instance()) screen->HidePanel();
  if (GameMgr* run = GameMgr::Instance()) run->CotinueGame();
}

void GameInterfaceImp::AddCoins(int coins) {
  const GameMgr* run = GameMgr::Instance();
  if (!run || engine::SceneManager::GetActiveScene().name != run->garageName) {
    // The reward reaches the run from outside: a replay keeps when.
    ReplaySystem::Deliver(Happening::RewardPaid, &ContinueRun);
    return;
  }
  if (PlayerManager* profiles = PlayerManager::Instance()) profiles->AddCoins(coins);
  TipViewPresenter::Show(TipViewPresenter::GotMessage(coins, 0));
  if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) garage->UpdateCoin();
  if (MapViewPresenter* map = MapViewPresenter::Instance()) map->UpdateCoins();
}
