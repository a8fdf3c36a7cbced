/*
 * Pointer events on the wheel image add up into wheelAngle, and Update turns the image to match. A
 * press records the starting angle, each drag adds the change since the last event, and a release
 * applies one final drag before letting go. Update brings the angle back to zero only while the
 * wheel is not held.
 */
#include "game/run/SteeringWheel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

void SteeringWheel::Start() {
  engine::Graphic* image = UI_Element.get();
  if (!image) return;
  rectT = image->rectTransform();
  engine::GameObject* wheel = image->gameObject();
  auto* trigger = wheel->GetComponent<engine::EventTrigger>();
  if (!trigger) trigger = wheel->AddComponent<engine::EventTrigger>();
  // The listeners sit on the image's object, which may outlive this component, so they capture a
  // handle and test it before use.
  const engine::Handle<SteeringWheel> self(this);
  trigger->Add(engine::EventTriggerType::PointerDown).AddListener([self](const engine::PointerEventData& e) {
    if (self) self->PressEvent(e.position);
  });
  trigger->Add(engine::EventTriggerType::Drag).AddListener([self](const engine::PointerEventData& e) {
    if (self) self->DragEvent(e.position);
  });
  trigger->Add(engine::EventTriggerType::PointerUp).AddListener([self](const engine::PointerEventData& e) {
    if (self) self->ReleaseEvent(e.position);
  });
  if (rectT) centerPoint = rectT->screenCenter();
}

float SteeringWheel::FingerAngle(engine::Vector2 position) const {
  return engine::Vector2::Angle(engine::Vector2::Up(), position - centerPoint);
}

void SteeringWheel::PressEvent(engine::Vector2 position) {
  // The window may have been resized since the last hold; turning keeps the centre where it is.
  if (rectT) centerPoint = rectT->screenCenter();
  wheelBeingHeld = true;
  wheelPrevAngle = FingerAngle(position);
}

void SteeringWheel::DragEvent(engine::Vector2 position) {
  const float a = FingerAngle(position);
  if (engine::Vector2::Distance(position, centerPoint) > kDeadRadius) {
    const float d = a - wheelPrevAngle;
    // The finger angle is unsigned and grows from up to down on both sides, so the left side needs
    // its sign flipped: going from 30 to 50 adds 20 on the right and takes off 20 on the left.
    wheelAngle += position.x > centerPoint.x ? d : -d;
  }
  wheelAngle = engine::Mathf::Clamp(wheelAngle, -maximumSteeringAngle, maximumSteeringAngle);
  // Recorded inside the dead radius too, so the wheel does not jump when the finger leaves it.
  wheelPrevAngle = a;
}

void SteeringWheel::ReleaseEvent(engine::Vector2 position) {
  DragEvent(position);
  wheelBeingHeld = false;
}

void SteeringWheel::Update() {
  if (!wheelBeingHeld && !engine::Mathf::Approximately(wheelAngle, 0.0f)) {
    const float s = wheelReleasedSpeed * engine::Time::DeltaTime();
    // At 200 degrees per second a 0.02 s frame gives a step of 4: an angle of 3 goes to 0, and 10
    // goes to 6.
    if (std::fabs(s) > std::fabs(wheelAngle)) {
      wheelAngle = 0.0f;
    } else {
      wheelAngle = engine::Mathf::MoveTowards(wheelAngle, 0.0f, s);
    }
  }
  if (rectT) rectT->transform()->SetLocalEulerAngles({0.0f, 0.0f, -wheelAngle});
}
