/*
 * Forwards the game's scene calls to the current engine and keeps no state of its own. Every call
 * goes through Engine::Current(), registration included. Loading by name looks up the index and
 * then makes the same request as loading by index.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::Register(std::string name, Builder build) {
  Engine::Current().RegisterScene(std::move(name), std::move(build));
}

int SceneManager::sceneCountInBuildSettings() { return Engine::Current().sceneCount(); }

bool SceneManager::Exists(std::string_view name) { return Engine::Current().SceneIndex(name) >= 0; }

void SceneManager::LoadScene(std::string_view name) {
  const int index = Engine::Current().SceneIndex(name);
  // A negative index is how the engine reports an unknown name; stopping here lets the log quote
  // that name.
  if (index < 0) {
    Log::Error("Scene \"" + std::string(name) + "\" is not registered");
    return;
  }
  Engine::Current().RequestSceneLoad(index);
}

void SceneManager::LoadScene(int buildIndex) { Engine::Current().RequestSceneLoad(buildIndex); }

const Scene& SceneManager::GetActiveScene() { return Engine::Current().activeScene(); }

int SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> listener) {
  return Engine::Current().AddSceneLoadedListener(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(int id) { Engine::Current().RemoveSceneLoadedListener(id); }

}  // namespace engine
