/*
 * Each frame sets the icon's height from the position recorded in Awake, so offsets never add up:
 * a curve value of 0.5 lifts it by 10.
 */
#include "game/traffic/CoinsJump.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CoinsJump::Awake() {
  rect = transform();
  pos = transform()->localPosition();
}

void CoinsJump::Update() {
  engine::Log::Info("跳动");
  timer += engine::Time::DeltaTime();
  const float height = ac.Evaluate(timer);
  if (rect) rect->SetLocalPosition({pos.x, pos.y + height * 20.0f, 0.0f});
}
