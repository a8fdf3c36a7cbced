/*
 * Rescales the object each frame from the size recorded at start, so the factors do not
 * accumulate.
 */
#include "game/traffic/IconAni.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void IconAni::Start() {
  ani = engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, 1.0f}, {1.0f, 0.0f}};
  startSize = transform()->localScale();
}

void IconAni::Update() {
  // With the default sizes, a curve value of 0.5 gives 1 - 0.08 * 0.5 = 0.96 of the starting size.
  transform()->SetLocalScale(startSize * (maxSize - (maxSize - minSize) * ani.Evaluate(curTime)));
  curTime += engine::Time::UnscaledDeltaTime();
  if (curTime >= loopTime) curTime -= loopTime;
}
