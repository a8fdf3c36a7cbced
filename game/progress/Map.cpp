/*
 * Restores each map's lock flag from the store, then unlocks both while building the list. The
 * current-map pointer is set only after the list is filled, because insertions could move its
 * elements.
 */
#include "game/progress/Map.h"

#include "game/progress/PrefStore.h"

namespace {

constexpr int kMapCount = 2;
constexpr int kMapPrice = 5000;

}  // namespace

Map::Map(int id) : id(id), locked(PrefStore::GetBool(PrefStore::Key(STR_MAPLOCKED, id), true)), price(kMapPrice) {}

void Map::Locked(bool value) {
  locked = value;
  PrefStore::SetBool(PrefStore::Key(STR_MAPLOCKED, id), value);
}

MapManager::MapManager() {
  instance = this;
  mapList.reserve(kMapCount);
  for (int id = 0; id < kMapCount; ++id) {
    Map map(id);
    map.Locked(false);
    mapList.push_back(map);
  }
  currentMap = &mapList.front();
}

MapManager::~MapManager() {
  if (instance == this) instance = nullptr;
}
