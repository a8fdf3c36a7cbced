/*
 * Routes a granted reward by the active scene: in the garage coins are paid and the screens
 * refreshed, anywhere else the crashed run continues and the amount is unused.
 */
#include "game/run/GameInterface.h"

#include "engine/core/Scene.h"
#include "game/progress/Player.h"
#include "game/run/GameMgr.h"
#include "game/screens/CarsView.h"
#include "game/screens/MapView.h"
#include "game/screens/OverView.h"
#include "game/screens/TipView.h"

void GameInterface::AddCoins(int) {}

namespace {

// The reward on the road: the game-over screen goes and the crashed run goes on.
void ContinueRun() {
  if (OverViewPresenter* screen = OverViewPresenter::Instance()) screen->HidePanel();
  if (GameMgr* run = GameMgr::Instance()) run->CotinueGame();
}

}  // namespace

void GameInterfaceImp::AddCoins(int coins) {
  const GameMgr* run = GameMgr::Instance();
  // Without a run manager there is no garage name to compare, and ContinueRun can then only hide
  // the game-over screen.
  if (!run || engine::SceneManager::GetActiveScene().name != run->garageName) {
    ContinueRun();
    return;
  }
  // Paid first, so the refreshes below come after the new balance.
  if (PlayerManager* profiles = PlayerManager::Instance()) profiles->AddCoins(coins);
  TipViewPresenter::Show(TipViewPresenter::GotMessage(coins, 0));
  if (CarsViewPresenter* garage = CarsViewPresenter::Instance()) garage->UpdateCoin();
  if (MapViewPresenter* map = MapViewPresenter::Instance()) map->UpdateCoins();
}
