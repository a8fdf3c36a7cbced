/*
 * Loads on first request, then serves from a map keyed by path.
 */
#include "game/run/ResManager.h"

#include "engine/platform/Resources.h"

ResManager::ResManager() { instance = this; }

ResManager::~ResManager() {
  // A newer instance may have replaced this one, and its pointer must survive.
  if (instance == this) instance = nullptr;
}

std::shared_ptr<engine::Resource> ResManager::LoadResource(std::string_view path) const {
  if (path.empty()) return nullptr;
  if (const auto it = resources.find(path); it != resources.end()) return it->second.object;
  std::shared_ptr<engine::Resource> object = engine::Resources::Load(path);
  // Failures are not stored, so a missing path is tried again on the next request.
  if (object) resources.emplace(std::string(path), Record{std::string(path), object});
  return object;
}
