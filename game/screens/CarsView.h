#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Routine.h"
#include "game/progress/LocalClock.h"
#include "game/screens/SignCountdown.h"
#include "game/screens/ViewMono.h"
#include "game/screens/ViewPresenterMono.h"

namespace engine {
class Transform;
}
class Bonus;
class Car;
class PlayShare;

// The garage: the current car on its turntable with its price and driving values, browsing,
// buying, the upgrade panel "imgUp", the paint panel "imgColor", the daily sign-in panel "imgSign"
// and the bonus wheel's panel "imgBonus", with the balances at the top.
class CarsView final : public ViewMono {
 public:
  // The turntable the shown car stands on; hidden while the sign-in or bonus panel is up.
  engine::Handle<engine::Transform> CarPos;
  engine::Handle<Bonus> bonus;
  engine::Handle<engine::GameObject> CurrCarObj;
  // Over the car while it is locked: a padlock, its price and the buy button.
  engine::Handle<engine::GameObject> objLock;
  // The cars' names by id, shown in "txtCarName".
  std::vector<std::string> carNames;
  // The sign-in countdown: when it was last worked out, what is left and the reward it leads to.
  LocalDateTime now;
  SignCountdown countdown;
  int dayNum = 0;

  const char* ViewName() const override { return "CarsView"; }
  void ShowPanel() override;
  void HidePanel() override;
  bool HandButton(engine::GameObject* btn) override;

  // Replaces the shown model by the model of car id; returns it, or null when there is none.
  engine::GameObject* ShowCar(int id);
  void UpdateInfo(const Car& car);
  void UpdatePlayerCoin(int coin);
  void UpdatePlayerTickets(int tickets);
  void ShowBonus(bool isShow);
  // Opens the sign-in panel with `num` rewards taken, the last one at `last`. True when the next
  // reward is counting down (the countdown then needs RunCountdown); false when it can be taken
  // now or all are taken. `b` is not used.
  bool ShowSign(int num, bool b, const LocalDateTime& last);
  bool CalculateTime(const LocalDateTime& last, int num);
  void RunCountdown();
  // One second of the countdown: writes the rewards' times and offers the next one when its time
  // is up.
  void CountdownStep();
  // Closes the sign-in panel.
  void OnBtnSign();
  // Opening one panel of the right column closes the other.
  void ToggleUp();
  void ToggleColor();

 protected:
  void Awake() override;

 private:
  engine::Routine Countdown();
  void SetTextActive(const std::string& key, bool flag);

  engine::RoutineId countdownRoutine_ = 0;
};

class CarsViewPresenter final : public ViewPresenterMono<CarsViewPresenter, CarsView> {
 public:
  static constexpr int kPaintPrice = 500;
  // Sign-in rewards by day.
  static constexpr int kSignTickets[] = {1, 1, 1, 2, 0, 0, 0};
  static constexpr int kSignCoins[] = {0, 2000, 5000, 7000, 2000, 5000, 10000};

  engine::Handle<PlayShare> playShare;
  bool bShowedSelfAdIcon = false;

  void InitPanel() override;
  void ShowPanel() override;
  void Execute(ViewEvent ve, const ViewPayload& o) override;

  void ShowCar(int id, const Car& car);
  void ShowCurrCar();
  // Paints the shown model with the current car's applied colour, dropping any preview.
  void ShowCarColor();
  void UpdateCoin();
  void UpdateTickets();
  // Opens the sign-in panel on the profile's rewards.
  void ShowSign();

 private:
  void BuyCar();
  void Upgrade(int stat);
  void ShowColor();
  void ChangeColor(engine::Color color);
  void ApplyColor();
  void StartBonus();
  void GetSignAward(int day);
  void PayBonus(size_t image);
  // The next reward can be taken now.
  static bool SignDue();

  // The sign-in panel opens by itself once per visit of the scene.
  bool signOffered_ = false;
};
