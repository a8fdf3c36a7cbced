#include "engine/ui/UIAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void UIAnimation::OnEnable() {
  if (const RectTransform* r = GetComponent<RectTransform>()) basePosition_ = r->anchoredPosition;
  baseScale_ = transform()->localScale();
  baseAngles_ = transform()->localEulerAngles();
  Restart();
}

// Hidden, the object is left as it was laid out, so the next showing starts from the same place.
void UIAnimation::OnDisable() {
  if (RectTransform* r = GetComponent<RectTransform>()) r->anchoredPosition = basePosition_;
  transform()->SetLocalScale(baseScale_);
  transform()->SetLocalEulerAngles(baseAngles_);
}

void UIAnimation::Restart() {
  time_ = 0.0f;
  Apply();
}

void UIAnimation::Update() {
  if (finished()) return;  // its last pose stays as the frame that reached the end left it
  time_ += unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  if (loop && duration > 0.0f) time_ = std::fmod(time_, duration);
  Apply();
}

void UIAnimation::Apply() {
  const float t = loop || time_ < duration ? time_ : duration;
  if (!alpha.keys().empty()) {
    CanvasGroup* group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
    group->alpha = alpha.Evaluate(t);
  }
  if (!scale.keys().empty()) {
    const float s = scale.Evaluate(t);
    transform()->SetLocalScale({baseScale_.x * s, baseScale_.y * s, baseScale_.z});
  }
  if (RectTransform* r = GetComponent<RectTransform>(); r && (!offsetX.keys().empty() || !offsetY.keys().empty())) {
    r->anchoredPosition = basePosition_ + Vector2{offsetX.Evaluate(t), offsetY.Evaluate(t)};
  }
  if (!rotation.keys().empty()) transform()->SetLocalEulerAngles({baseAngles_.x, baseAngles_.y, baseAngles_.z + rotation.Evaluate(t)});
}

}  // namespace engine
