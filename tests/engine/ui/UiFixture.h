#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Window.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

// An engine with injected input and the UI on a 1280×720 screen, and builders of small UI trees.
class UiTest : public testing::Test {
 protected:
  UiTest() { engine::Screen::SetSize(1280, 720); }

  // Draws the UI into an offscreen window of that size from now on (the screen takes its size).
  // Offscreen GL exists on every machine that builds this game: a missing one is a failure.
  void DrawOffscreen(int width = 1280, int height = 720, engine::GraphicsApi api = engine::GraphicsApi::OpenGL33) {
    std::string error;
    window = engine::Window::Open({.width = width, .height = height, .offscreen = true, .vsync = false, .api = api}, error);
    ASSERT_NE(window, nullptr) << error;
    render = &engine.AddSystem<engine::RenderSystem>(window.get());
    ui.DrawOn(*render);
  }

  void Frame() { engine.Frame(1.0 / 60.0); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  engine::GameObject* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::RectTransform>();
    go->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
    return go;
  }
  // A rectangle centred at `center` of the canvas (anchors and pivot at its lower left).
  static engine::RectTransform* Place(engine::GameObject* go, engine::Vector2 center, engine::Vector2 size) {
    auto* r = go->AddComponent<engine::RectTransform>();
    r->SetAnchors(engine::Vector2::Zero(), engine::Vector2::Zero());
    r->anchoredPosition = center;
    r->sizeDelta = size;
    return r;
  }
  static engine::GameObject* Box(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                                 engine::Vector2 size) {
    engine::GameObject* go = engine::GameObject::Create(name, parent->transform());
    Place(go, center, size);
    go->AddComponent<engine::Image>();
    return go;
  }
  static engine::Button* MakeButton(const std::string& name, engine::GameObject* parent, engine::Vector2 center,
                                    engine::Vector2 size = {100.0f, 100.0f}) {
    return Box(name, parent, center, size)->AddComponent<engine::Button>();
  }

  // A finger (or the mouse, 0) put down and lifted in the next frame.
  void Tap(engine::Vector2 at, int finger = 1) {
    engine::Input::InjectPointer(engine::TouchPhase::Began, at, finger);
    engine::Input::InjectPointer(engine::TouchPhase::Ended, at, finger);
    Frames(2);
  }
  void PressKey(engine::Key key) {
    engine::Input::InjectKey(key, true);
    engine::Input::InjectKey(key, false);
    Frames(2);
  }

  std::unique_ptr<engine::Window> window;  // outlives the engine that draws into it
  engine::Engine engine;
  engine::InputDevices& devices =
      engine.AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  engine::UISystem& ui = engine.AddSystem<engine::UISystem>();
  engine::RenderSystem* render = nullptr;
};

}  // namespace uitest
