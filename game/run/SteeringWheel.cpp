#include "game/run/SteeringWheel.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void SteeringWheel::Start() { rectT = UI_Element; }

float SteeringWheel::FingerAngle(engine::Vector2 position) const {
  return engine::Vector2::Angle(engine::Vector2::Up(), position - centerPoint);
}

void SteeringWheel::PressEvent(engine::Vector2 position) {
  wheelBeingHeld = true;
  wheelPrevAngle = FingerAngle(position);
}

void SteeringWheel::DragEvent(engine::Vector2 position) {
  const float a = FingerAngle(position);
  if (engine::Vector2::Distance(position, centerPoint) > kDeadRadius) {
    const float d = a - wheelPrevAngle;
    wheelAngle += position.x > centerPoint.x ? d : -d;
  }
  wheelAngle = engine::Mathf::Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(engine::Vector2 position) {
  DragEvent(position);
  wheelBeingHeld = false;
}

void SteeringWheel::Update() {
  if (!wheelBeingHeld && !engine::Mathf::Approximately(wheelAngle, 0.0f)) {
    const float s = wheelReleasedSpeed * engine::Time::DeltaTime();
    if (std::fabs(s) > std::fabs(wheelAngle)) {
      wheelAngle = 0.0f;
    } else {
      wheelAngle = engine::Mathf::MoveTowards(wheelAngle, 0.0f, s);
    }
  }
  if (rectT) rectT->SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}
