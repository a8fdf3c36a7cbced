/*
 * Forwards the game's platform requests as static calls without state of their own. The phase
 * hooks go through Phase, which hands the state to the promotion client and then logs one debug
 * line. The other calls pass straight to the advert, bridge or SDK entry, or write a log line
 * where the platform has no such service.
 */
#include "game/run/GameManager.h"

#include "engine/core/Log.h"
#include "game/ads/Ads.h"
#include "promo/GameR.h"
#include "promo/U3dCall.h"
#include "sdk/core/SDKMgr.h"

namespace {

void Phase(GameStateMaro state, const char* line) {
  GameR::SetGameState(state);
  engine::Log::Debug(line);
}

}  // namespace

void GameManager::GameStart() { Phase(GameStateMaro::MENU, "Maro++GameStart"); }
void GameManager::LoadGame() { Phase(GameStateMaro::GAMEPLAY, "Maro++LoadGame"); }
void GameManager::GamePause() { Phase(GameStateMaro::PAUSE, "Maro++GamePause"); }
void GameManager::GameOver() { Phase(GameStateMaro::GAMEOVER, "Maro++GameOver"); }
// The same state as GameStart; only the log line tells the two apart.
void GameManager::ExitMenu() { Phase(GameStateMaro::MENU, "Maro++ExitMenu"); }
void GameManager::ExitGame() { Phase(GameStateMaro::EXIT, "Maro++ExitGame"); }

// Only asks for the video; the reward arrives through GameInterface::AddCoins.
void GameManager::GetFreeCoint() {
  engine::Log::Debug("Maro++GetFreeCoint");
  Ads::ShowReward();
}

void GameManager::RateGame() { U3dCall::rateGame(); }
void GameManager::ShareOther() { U3dCall::ShareOther(); }
void GameManager::OpenDownload(const std::string& pName) { U3dCall::OpenDownload(pName); }
void GameManager::ShowPrivacy() { ZentuSDK::SDKMgr::ShowPrivacy(); }

void GameManager::ShowLeaderboardsRequested(int maxlevel, int type) {
  engine::Log::Info("Leaderboards requested: best " + std::to_string(maxlevel) + ", type " + std::to_string(type) +
                    " (no leaderboard service on this platform)");
}

void GameManager::ShowAchievementsRequested(int maxlevel) {
  engine::Log::Info("Achievements requested: best " + std::to_string(maxlevel) +
                    " (no achievements service on this platform)");
}
