#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneInstance.h"

// The overlay shown before a scene load; it goes with its scene.
class LoadingView final : public engine::Component {
 public:
  // Real seconds the overlay stays up after an interstitial before the next scene loads.
  static constexpr float kLoadDelay = 1.5f;

  static LoadingView* Instance() { return engine::SceneInstance<LoadingView>::Get(); }
  // Shows the overlay of the scene (when it has one), waits kLoadDelay seconds of real time, then
  // loads the next scene with `load`. Runs as a routine of the caller's component.
  static engine::Routine ShowThenLoad(std::function<void()> load);

  engine::Handle<engine::GameObject> LoadingViewObj;

  void Show();
  void Hide();

 protected:
  void Awake() override { engine::SceneInstance<LoadingView>::Publish(this); }
};
