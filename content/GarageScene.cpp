#include "content/GarageScene.h"

#include "content/Build.h"
#include "content/PlayerCars.h"
#include "engine/core/Scene.h"
#include "game/run/GameContext.h"
#include "game/run/LoadLevelUnDestroy.h"
#include "game/run/SoundManager.h"

namespace content {

void RegisterGarageScene() {
  engine::SceneManager::Register("Garage", [] {
    build::Object("GameContext")->AddComponent<GameContext>()->cars = PlayerCars();
    // The sound service outlives the scene, so runs have their effects and the menu its music.
    engine::GameObject* sound = build::Object("SoundManager");
    sound->AddComponent<LoadLevelUnDestroy>();
    sound->AddComponent<SoundManager>()->ResDir = "Audio/";
  });
}

}  // namespace content
