/*
 * A case-sensitive substring test on the active scene's name decides whether the object stays on.
 */
#include "game/run/MenuCamera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

void MenuCamera::Start() {
  if (engine::SceneManager::GetActiveScene().name.find("Garage") != std::string::npos) gameObject()->SetActive(false);
}
