#include "game/run/GameManager.h"

#include "engine/core/Log.h"

void GameManager::GameStart() { engine::Log::Info("Maro++GameStart"); }
void GameManager::LoadGame() { engine::Log::Info("Maro++LoadGame"); }
void GameManager::GamePause() { engine::Log::Info("Maro++GamePause"); }
void GameManager::GameOver() { engine::Log::Info("Maro++GameOver"); }
void GameManager::ExitMenu() { engine::Log::Info("Maro++ExitMenu"); }
void GameManager::ExitGame() { engine::Log::Info("Maro++ExitGame"); }
