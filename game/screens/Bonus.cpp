/*
 * Plays one turn of the wheel as a chain of coroutines. StartBonusGame raises isStart and locks
 * the buttons, Spin scrolls the strip frame by frame, Nearest picks the winner from where the
 * images stand, and Award animates it. onAward fires before that animation, so a listener learns
 * the result before the winner is lifted. isStart falls and the buttons come back only when Award
 * finishes, or at once if the winner has no image.
 */
#include "game/screens/Bonus.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void Bonus::StartBonusGame() {
  if (isStart || imgBonus.empty()) return;
  isStart = true;
  SetButtons(false);
  StartRoutine(Spin());
}

void Bonus::SetButtons(bool interactable) {
  if (engine::Button* back = btnBonusBack.get()) back->interactable = interactable;
  if (engine::Button* start = btnBonusStart.get()) start->interactable = interactable;
}

engine::Routine Bonus::Spin() {
  minx = kMinX;
  float timer = 0.0f;
  const auto s = static_cast<float>(engine::Random::IntInclusive(200, 399));
  const auto t = static_cast<float>(engine::Random::IntInclusive(7, 10));
  while (timer <= t) {
    co_await engine::NextFrame{};
    const float dt = engine::Time::DeltaTime();
    timer += dt;
    const float a = ac.Evaluate(timer / t);
    // With a curve value of 3, a speed of 300 and a 0.02 s frame, dx is -0.02 × 2 × 300 = -12, so
    // the strip moves 12 left. A value below 1 would move it right, away from the wrap edge.
    Scroll(-dt * (a - 1.0f) * s);
  }
  co_await Award(Nearest());
}

void Bonus::Scroll(float dx) {
  for (const auto& image : imgBonus) {
    if (engine::RectTransform* r = image ? image->rectTransform() : nullptr) r->anchoredPosition.x += dx;
  }
  const engine::RectTransform* first = imgBonus.front() ? imgBonus.front()->rectTransform() : nullptr;
  const float width = first ? first->sizeDelta.x : 0.0f;
  // The whole strip has moved by now, so a wrapped image lines up with a neighbour that took the
  // same dx. Image 0 follows the last one: with a width of 100 and the last at 350, it lands at
  // 450.
  for (size_t i = 0; i < imgBonus.size(); ++i) {
    engine::RectTransform* r = imgBonus[i] ? imgBonus[i]->rectTransform() : nullptr;
    const engine::Image* neighbour = imgBonus[i == 0 ? imgBonus.size() - 1 : i - 1].get();
    if (!r || !neighbour || r->anchoredPosition.x > minx) continue;
    const engine::Vector2 at = neighbour->rectTransform()->anchoredPosition;
    r->anchoredPosition = {at.x + width, at.y};
  }
}

size_t Bonus::Nearest() const {
  const engine::Vector2 marker = check ? check->rectTransform()->canvasCenter() : engine::Vector2::Zero();
  size_t best = 0;
  float bestDistance = 0.0f;
  for (size_t i = 0; i < imgBonus.size(); ++i) {
    if (!imgBonus[i]) continue;
    const float d = engine::Vector2::Distance(imgBonus[i]->rectTransform()->canvasCenter(), marker);
    if (i == 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

engine::Routine Bonus::Award(size_t winner) {
  engine::Image* image = imgBonus[winner].get();
  engine::RectTransform* rect = image ? image->rectTransform() : nullptr;
  if (!rect) {
    isStart = false;
    SetButtons(true);
    co_return;
  }
  onAward.Invoke(winner);
  if (check) check->gameObject()->SetActive(false);
  engine::Transform* shown = rect->transform();
  shown->SetAsLastSibling();
  const engine::Vector2 oldPos = rect->canvasPosition();
  const engine::Vector2 tempPos = check ? check->rectTransform()->canvasPosition() : oldPos;
  float timer = 0.0f;
  while (true) {
    co_await engine::NextFrame{};
    timer += engine::Time::DeltaTime();
    if (timer <= kGrowSeconds) {
      if (timer < kLiftSeconds) rect->SetCanvasPosition(engine::Vector2::Lerp(oldPos, tempPos, timer / kLiftSeconds));
      const float grow = 2.0f * ac2.Evaluate(timer / kGrowSeconds);
      shown->SetLocalScale({grow, grow, 1.0f});
    }
    if (timer > kReturnAt) {
      // Runs from 0 at 4.5 s to 1 at 5 s: at 4.75 s it is 0.25 / 0.5 = 0.5, halfway home.
      const float back = (timer - kReturnAt) / (kAwardSeconds - kReturnAt);
      rect->SetCanvasPosition(engine::Vector2::Lerp(tempPos, oldPos, back));
      shown->SetLocalScale(engine::Vector3::Lerp(shown->localScale(), engine::Vector3::One(), back));
    }
    // Tested after the put-back, so the last frame still moves the winner, with back at 1 or more.
    if (timer >= kAwardSeconds) break;
  }
  isStart = false;
  if (check) {
    check->gameObject()->SetActive(true);
    check->transform()->SetAsLastSibling();
  }
  SetButtons(true);
}
