#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

// The garage's display of the current car: when it starts it places the current car's model on
// its object (the turntable).
class ShowroomCar final : public engine::Component {
 public:
  engine::Handle<engine::GameObject> shown;

 protected:
  void Start() override;
};
