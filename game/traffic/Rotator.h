#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

// Turns its object about its own axes: dir × speed degrees a second.
class Rotator final : public engine::Component {
 public:
  engine::Handle<engine::Transform> target;
  engine::Vector3 dir;
  float speed = 100.0f;

 protected:
  void Start() override;
  void Update() override;
};
