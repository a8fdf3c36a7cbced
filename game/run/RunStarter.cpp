/*
 * Makes all its checks before it changes anything, so a failure returns the reason and leaves the
 * current map and the police flag as they were. On success it selects the map, requests the scene
 * and then calls LoadGame.
 */
#include "game/run/RunStarter.h"

#include "engine/core/Scene.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"

bool RunStarter::LoadRun(int mapId, Map::Type type, std::string& error) {
  MapManager* maps = MapManager::Instance();
  GameMgr* run = GameMgr::Instance();
  if (!maps || !run) {
    error = "the game has not started: no map manager or run manager";
    return false;
  }
  // Tested while still signed, before the cast to size_t: with 5 maps, 0 to 4 pass.
  if (mapId < 0 || mapId >= static_cast<int>(maps->mapList.size())) {
    error = "there is no map " + std::to_string(mapId);
    return false;
  }
  const std::string scene = "Play" + std::to_string(mapId);
  if (!engine::SceneManager::Exists(scene)) {
    error = "the scene \"" + scene + "\" is not registered";
    return false;
  }
  maps->currentMap = &maps->mapList[static_cast<size_t>(mapId)];
  maps->currentMap->type = type;
  if (type == Map::Type::One) run->police = true;
  engine::SceneManager::LoadScene(scene);
  GameManager::LoadGame();
  return true;
}
