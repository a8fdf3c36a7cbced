/*
 * Adds to an icon a looping scale animation that starts and ends at full size, so each turn joins
 * the next without a jump.
 */
#include "sdk/selfads/IconPulse.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UIAnimation.h"

namespace ZentuSDK::SelfAds {

engine::UIAnimation* IconPulse::AddTo(engine::GameObject& icon) {
  auto* pulse = icon.AddComponent<engine::UIAnimation>();
  pulse->duration = 1.0f;
  pulse->loop = true;
  pulse->unscaledTime = true;
  pulse->scale = engine::AnimationCurve{{0.0f, 1.0f}, {0.5f, 0.92f}, {1.0f, 1.0f}};
  return pulse;
}

}  // namespace ZentuSDK::SelfAds
