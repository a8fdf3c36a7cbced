/*
 * Switches the optional loading indicator on before requesting the scene; quitting goes straight
 * to the application.
 */
#include "game/run/MainMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Application.h"

void MainMenu::LoadLevel(std::string_view name) {
  if (Loading) Loading->SetActive(true);
  engine::SceneManager::LoadScene(name);
}

void MainMenu::Exit() { engine::Application::Quit(); }
