#include "content/Scenes.h"

#include "engine/core/Scene.h"

namespace content {

void RegisterScenes() {
  engine::SceneManager::Register("Garage", [] {});
}

}  // namespace content
