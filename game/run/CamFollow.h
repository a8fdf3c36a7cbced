#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneInstance.h"

// A camera that sits on its target: it snaps there every frame, or after Move eases there for a
// moment and then snaps again.
class CamFollow final : public engine::Component {
 public:
  // How long an ease lasts, seconds.
  static constexpr float kEaseSeconds = 0.12f;

  static CamFollow* instance() { return engine::SceneInstance<CamFollow>::Get(); }

  engine::Handle<engine::Transform> target;
  // Snap to the target each frame.
  bool f = true;
  // Easing toward the target.
  bool move = false;
  float time = 0.0f;

  // Eases toward the target for kEaseSeconds instead of snapping.
  void Move();

 protected:
  void Awake() override;
  void LateUpdate() override;
};
