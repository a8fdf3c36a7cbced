#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

// What a prize image of the wheel pays.
struct BonusPrize {
  int coins = 0;
  int tickets = 0;
};

// The bonus wheel: a strip of prize images that scrolls for a random time at a random speed,
// slows down along its speed curve and stops; the image nearest the marker wins, is lifted to the
// marker, enlarged, held and put back. The garage spends the ticket and pays the prize.
class Bonus final : public engine::Component {
 public:
  // At or below this local x an image wraps to the other end of the strip.
  static constexpr float kMinX = -477.0f;
  // The award animation: lift and grow, hold, put back; seconds.
  static constexpr float kGrowSeconds = 2.0f;
  static constexpr float kLiftSeconds = 0.5f;
  static constexpr float kReturnAt = 4.5f;
  static constexpr float kAwardSeconds = 5.0f;

  engine::Handle<engine::Button> btnBonusBack;
  engine::Handle<engine::Button> btnBonusStart;
  // Side by side in strip order; image 0's width is the step of the strip.
  std::vector<engine::Handle<engine::Image>> imgBonus;
  // What each image pays, in the order of imgBonus.
  std::vector<BonusPrize> prizes;
  engine::Handle<engine::Image> check;
  // Speed over the spin time (0 to 1): images move left at (value - 1) × speed, so 1 stands still.
  engine::AnimationCurve ac;
  // Scale of the winner over its first two seconds (0 to 1), doubled.
  engine::AnimationCurve ac2;
  float minx = kMinX;
  bool isStart = false;
  // The index of the image the wheel stopped on, when its award animation begins.
  engine::Signal<size_t> onAward;

  // Starts a turn; does nothing while a turn or its award animation runs.
  void StartBonusGame();

 private:
  engine::Routine Spin();
  engine::Routine Award(size_t winner);
  // Moves the strip by dx and wraps the images that passed minx to the far end.
  void Scroll(float dx);
  // The image nearest the marker; the earlier one on a tie.
  size_t Nearest() const;
  void SetButtons(bool interactable);
};
