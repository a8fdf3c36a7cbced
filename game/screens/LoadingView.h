#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"

// The overlay shown before a scene load; it goes with its scene.
class LoadingView final : public engine::Component {
 public:
  static LoadingView* Instance() { return engine::SceneInstance<LoadingView>::Get(); }

  engine::Handle<engine::GameObject> LoadingViewObj;

  void Show();
  void Hide();

 protected:
  void Awake() override { engine::SceneInstance<LoadingView>::Publish(this); }
};
