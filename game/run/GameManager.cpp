#include "game/run/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/ads/Ads.h"
#include "sdk/tools/SdkTools.h"

using ZentuSDK::Tools::SdkTools;

void GameManager::GameStart() { engine::Log::Debug("Maro++GameStart"); }
void GameManager::LoadGame() { engine::Log::Debug("Maro++LoadGame"); }
void GameManager::GamePause() { engine::Log::Debug("Maro++GamePause"); }
void GameManager::GameOver() { engine::Log::Debug("Maro++GameOver"); }
void GameManager::ExitMenu() { engine::Log::Debug("Maro++ExitMenu"); }
void GameManager::ExitGame() { engine::Log::Debug("Maro++ExitGame"); }

void GameManager::GetFreeCoint() {
  engine::Log::Debug("Maro++GetFreeCoint");
  Ads::ShowReward();
}

void GameManager::RateGame() { SdkTools::Rate(kPackageName); }
void GameManager::ShareOther() { SdkTools::ShareOther(kPackageName); }
void GameManager::OpenDownload(const std::string& pName) { SdkTools::Download(pName); }

void GameManager::ShowLeaderboardsRequested(int maxlevel, int type) {
  engine::Log::Info("Leaderboards requested: best " + std::to_string(maxlevel) + ", type " + std::to_string(type) +
                    " (no leaderboard service on this platform)");
}

void GameManager::ShowAchievementsRequested(int maxlevel) {
  engine::Log::Info("Achievements requested: best " + std::to_string(maxlevel) +
                    " (no achievements service on this platform)");
}

void GameManager::ShowPrivacy() {
  const std::string url = engine::Settings::GetString("app.privacyUrl");
  if (url.empty()) {
    engine::Log::Info("Privacy policy requested: no address is set (app.privacyUrl)");
    return;
  }
  engine::Application::OpenURL(url);
}
