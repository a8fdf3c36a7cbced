/*
 * Runs the garage screen in two halves: CarsView writes texts, images and panels, and
 * CarsViewPresenter checks and changes the profile and the catalogue. A press enters HandButton,
 * which either toggles a panel directly or sends an event that Execute handles; the action there
 * spends, pays or repaints and then refreshes the view. The presenter works on the catalogue's
 * currentCar, and currentColor holds a previewed paint until it is applied or dropped. The sign-in
 * panel adds a one-second coroutine that must be stopped before another starts, and the wheel
 * reports its winner back through onAward.
 */
#include "game/screens/CarsView.h"

#include <optional>
#include <string_view>

#include "engine/audio/AudioListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/Ads.h"
#include "game/progress/Car.h"
#include "game/progress/Player.h"
#include "game/progress/PrefStore.h"
#include "game/run/GameContext.h"
#include "game/run/GameManager.h"
#include "game/run/GameMgr.h"
#include "game/run/MusicName.h"
#include "game/run/PlayShare.h"
#include "game/run/SoundManager.h"
#include "game/screens/Bonus.h"
#include "game/screens/MapView.h"
#include "game/screens/MenuActions.h"
#include "game/screens/MenuView.h"
#include "game/screens/TipView.h"
#include "promo/AdsIds.h"

namespace {

// The sign-in day counts the rewards taken, so 0 to 3 also name the next one and 4 means that all
// are taken.
constexpr int kSignRewards = 4;

// The number after a control's stem ("btnColor7" and "btnColor" give 7), if the rest is one.
std::optional<int> NumberAfter(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || name.size() == stem.size()) return std::nullopt;
  return engine::ParseNumber<int>(name.substr(stem.size()));
}

std::string UpgradePrice(int coins) { return coins == 0 ? "Max" : std::to_string(coins); }

// Stat numbers are 0 speed, 1 brake, 2 fuel and 3 acceleration, shared by Level, NextCost,
// RaiseLevel and the kUpgrades order in HandButton. Change them together: any other number falls
// to the default, and it is Upgrade's range check that keeps such numbers out.
int Level(const Car& car, int stat) {
  switch (stat) {
    case 0: return car.SpeedLevel();
    case 1: return car.BrakeLevel();
    case 2: return car.FuelLevel();
    default: return car.AccLevel();
  }
}

int NextCost(const Car& car, int stat) {
  switch (stat) {
    case 0: return car.NextSpeedCoins();
    case 1: return car.NextBrakeCoins();
    case 2: return car.NextFuelCoins();
    default: return car.NextAccCoins();
  }
}

void RaiseLevel(Car& car, int stat) {
  switch (stat) {
    case 0: car.SpeedLevel(car.SpeedLevel() + 1); break;
    case 1: car.BrakeLevel(car.BrakeLevel() + 1); break;
    case 2: car.FuelLevel(car.FuelLevel() + 1); break;
    default: car.AccLevel(car.AccLevel() + 1); break;
  }
}

Car* CurrentCar() {
  CarManager* catalogue = CarManager::Instance();
  return catalogue ? catalogue->currentCar : nullptr;
}

void Tip(const std::string& message) { TipViewPresenter::Show(message); }

}  // namespace

// ---- CarsView ----

void CarsView::Awake() {
  ViewMono::Awake();
  gameObject()->AddComponent<CarsViewPresenter>();
}

void CarsView::ShowPanel() {
  ViewMono::ShowPanel();
  if (CarPos) CarPos->gameObject()->SetActive(true);
}

void CarsView::HidePanel() {
  if (CurrCarObj) Destroy(CurrCarObj.get());
  CurrCarObj.Reset();
  if (CarPos) CarPos->gameObject()->SetActive(false);
  ViewMono::HidePanel();
}

// The old model goes before id is checked, so a bad id or a missing model leaves the turntable
// empty rather than showing the wrong car.
engine::GameObject* CarsView::ShowCar(int id) {
  if (CurrCarObj) Destroy(CurrCarObj.get());
  CurrCarObj.Reset();
  const GameContext* context = GameContext::gameContext.get();
  // With 5 cars the valid ids are 0 to 4. The sign is tested here because the cast to size_t below
  // would turn -1 into a huge index.
  if (!context || !CarPos || id < 0 || id >= static_cast<int>(context->cars.size())) return nullptr;
  const auto& model = context->cars[static_cast<size_t>(id)];
  if (!model) return nullptr;
  engine::GameObject* car = model->Instantiate(CarPos.get());
  // A model on show: no ears, and nothing moves it but the turntable.
  for (engine::AudioListener* ears : car->GetComponentsInChildren<engine::AudioListener>(true)) ears->SetEnabled(false);
  if (engine::Rigidbody* body = car->GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  car->transform()->SetLocalPosition(engine::Vector3::Zero());
  car->transform()->SetLocalRotation(engine::Quaternion::Identity());
  car->transform()->SetLocalScale(engine::Vector3::One());
  CurrCarObj = car;
  if (static_cast<size_t>(id) < carNames.size()) SetText("txtCarName", carNames[static_cast<size_t>(id)]);
  return car;
}

void CarsView::UpdateInfo(const Car& car) {
  SetText("txtCarCoin", std::to_string(car.price));
  SetText("txtMaxSpeed", engine::ShortestText(car.MaxSpeed()));
  SetText("txtMaxFuel", engine::ShortestText(car.Fuel()));
  SetText("txtBrake", engine::ShortestText(car.Brake()));
  SetText("txtAcc", engine::ShortestText(car.Acc()));
  SetText("txtSpeedUpCoins", UpgradePrice(car.NextSpeedCoins()));
  SetText("txtBrakeUpCoins", UpgradePrice(car.NextBrakeCoins()));
  SetText("txtFuelUpCoins", UpgradePrice(car.NextFuelCoins()));
  SetText("txtAccUpCoins", UpgradePrice(car.NextAccCoins()));
  const struct {
    const char* image;
    float fill;
  } bars[] = {{"imgSpeed", car.MaxSpeed() / 200.0f},
              {"imgBrake", car.Brake() / 20.0f},
              {"imgFuel", car.Fuel() / 10.0f},
              {"imgAcc", car.Acc() / 10.0f}};
  // Each fill is the value over a fixed full-scale figure: a top speed of 150 against 200 fills
  // 0.75 of its bar, and a brake of 5 against 20 fills 0.25.
  for (const auto& bar : bars) {
    if (engine::Image* image = GetImage(bar.image)) image->SetFillAmount(bar.fill);
  }
  if (objLock) objLock->SetActive(car.Locked());
  // A car not bought yet is not driven: buying comes first, and it cannot be painted.
  SetButtonInteractable("btnNext", !car.Locked());
  // Browsing can reach a locked car with the paint panel open, so the panel is shut here and not
  // only refused in ShowColor.
  if (car.Locked()) SetImageState("imgColor", false);
}

void CarsView::SetTextActive(const std::string& key, bool flag) {
  if (engine::Text* text = GetText(key)) text->gameObject()->SetActive(flag);
}

void CarsView::UpdatePlayerCoin(int coin) { SetText("txtPlayerCoin", std::to_string(coin)); }

void CarsView::UpdatePlayerTickets(int tickets) { SetText("txtPlayerTickets", std::to_string(tickets)); }

// The car and the back button go away together while the wheel is up, so btnBack cannot be pressed
// until ShowBonus(false) restores it.
void CarsView::ShowBonus(bool isShow) {
  if (CarPos) CarPos->gameObject()->SetActive(!isShow);
  SetImageState("imgBonus", isShow);
  SetButtonActive("btnBack", !isShow);
}

void CarsView::ToggleUp() {
  const engine::Image* up = GetImage("imgUp");
  // The panel's own active state serves as the memory, so there is no flag to keep in step. A
  // missing image counts as not opening and leaves the paint panel alone.
  const bool open = up && !up->gameObject()->activeSelf();
  SetImageState("imgUp", open);
  if (open) SetImageState("imgColor", false);
}

void CarsView::ToggleColor() {
  const engine::Image* paint = GetImage("imgColor");
  const bool open = paint && !paint->gameObject()->activeSelf();
  SetImageState("imgColor", open);
  if (open) SetImageState("imgUp", false);
}

// Each reward is first put in a plain state, then CalculateTime decides about the next one. With
// num 2, rewards 0 and 1 get their taken mark, 2 and 3 show their texts, and reward 2 then gets
// either its button or a countdown.
bool CarsView::ShowSign(int num, bool, const LocalDateTime& last) {
  if (CarPos) CarPos->gameObject()->SetActive(false);
  SetImageState("imgSign", true);
  for (int i = 0; i < kSignRewards; ++i) {
    SetButtonActive(Indexed("btnSign", i), false);
    SetTextActive(Indexed("txtSign", i), false);
    if (i < num) {
      SetImageState(Indexed("imgGetSign", i), true);
    } else {
      SetTextActive(Indexed("txtSign", i), true);
    }
  }
  if (num == 0) SetButtonActive("btnSign0", true);
  return CalculateTime(last, num);
}

bool CarsView::CalculateTime(const LocalDateTime& last, int num) {
  if (num >= kSignRewards) return false;
  dayNum = num;
  now = LocalClock::Now();
  if (num == 0 || SignCountdown::Due(last, now)) {
    SetButtonActive(Indexed("btnSign", num), true);
    SetTextActive(Indexed("txtSign", num), false);
    return false;
  }
  countdown = SignCountdown::Until(last, now);
  return true;
}

void CarsView::RunCountdown() {
  // A second loop would tick the same countdown twice a second, so the running one is stopped
  // first.
  StopRoutine(countdownRoutine_);
  countdownRoutine_ = StartRoutine(Countdown());
}

// Has no end of its own and is stopped through countdownRoutine_, by OnBtnSign or the next
// RunCountdown. The step comes before the wait, so the texts do not go a second without their
// times.
engine::Routine CarsView::Countdown() {
  while (true) {
    CountdownStep();
    co_await engine::WaitForSeconds{1.0f};
  }
}

void CarsView::CountdownStep() {
  // Later rewards come 24 hours apart: with dayNum 1, rewards 1, 2 and 3 show the time left plus
  // 0, 24 and 48.
  for (int a = dayNum; a < kSignRewards; ++a) SetText(Indexed("txtSign", a), countdown.Text(24 * (a - dayNum)));
  countdown.Tick();
  if (!countdown.Over() || dayNum >= kSignRewards) return;
  SetButtonActive(Indexed("btnSign", dayNum), true);
  for (int i = 0; i <= dayNum; ++i) SetTextActive(Indexed("txtSign", i), false);
}

void CarsView::OnBtnSign() {
  if (CarPos) CarPos->gameObject()->SetActive(true);
  SetImageState("imgSign", false);
  StopRoutine(countdownRoutine_);
  countdownRoutine_ = 0;
}

// Exact names are tried before numbered ones, so "btnColor" opens the panel and "btnColorClose"
// shuts it before "btnColor7" is read as swatch 7. An unknown name returns true as well, so no
// press is reported as unhandled.
bool CarsView::HandButton(engine::GameObject* btn) {
  if (ViewMono::HandButton(btn)) return true;
  const std::string& name = btn->name();
  static constexpr ButtonEvent kEvents[] = {
      {"btnBack", ViewEvent::Back},         {"btnNext", ViewEvent::Next},         {"btnPreCar", ViewEvent::PreCar},
      {"btnNextCar", ViewEvent::NextCar},   {"btnBuyCar", ViewEvent::BuyCar},     {"btnColor", ViewEvent::ShowColor},
      {"btnApplyColor", ViewEvent::ApplyColor}, {"btnBonusStart", ViewEvent::Bonus}, {"btnGetFree", ViewEvent::FreeCoins},
      {"btnRate", ViewEvent::Rate},         {"btnShare", ViewEvent::Share},       {"btnRank", ViewEvent::Rank},
      {"btnLevel", ViewEvent::Level},       {"btnSet", ViewEvent::Set},           {"btnTG", ViewEvent::Game2},
  };
  if (SendMapped(name, kEvents)) return true;
  static constexpr std::string_view kUpgrades[] = {"btnUpSpeed", "btnUpBrake", "btnUpFuel", "btnUpAcc"};
  for (int i = 0; i < 4; ++i) {
    if (name == kUpgrades[i]) {
      Send(ViewEvent::Upgrade, i);
      return true;
    }
  }
  if (name == "btnUp") {
    ToggleUp();
  } else if (name == "btnUpClose") {
    SetImageState("imgUp", false);
  } else if (name == "btnColorClose") {
    // The preview is dropped before the panel shuts, so an unpaid colour does not stay on the car.
    Send(ViewEvent::ColorRest);
    ToggleColor();
  } else if (name == "btnSignClose") {
    OnBtnSign();
  } else if (name == "btnBonus") {
    ShowBonus(true);
  } else if (name == "btnBonusBack") {
    ShowBonus(false);
  } else if (const auto color = NumberAfter(name, "btnColor"); color && *color >= 1 && *color <= 10) {
    const engine::Image* swatch = btn->GetComponent<engine::Image>();
    Send(ViewEvent::ChangeColor, swatch ? swatch->color : engine::Color::White());
  } else if (const auto day = NumberAfter(name, "btnSign"); day && *day >= 0 && *day <= 4) {
    // The order decides what stays open. Claiming makes the presenter reopen the panel through
    // ShowSign, so for day 0 the close comes last and leaves it shut, while for later days the
    // close comes first and the panel returns in its new state.
    if (*day == 0) {
      Send(ViewEvent::Sign, 0);
      OnBtnSign();
    } else {
      OnBtnSign();
      Send(ViewEvent::Sign, *day);
    }
  }
  return true;
}

// ---- CarsViewPresenter ----

void CarsViewPresenter::InitPanel() {
  ViewPresenterMono::InitPanel();
  CarsView* v = view();
  if (!v) return;
  // The wheel and the button keep the callbacks below, so each captures this handle and tests it
  // rather than holding a bare pointer that could dangle.
  const engine::Handle<CarsViewPresenter> self(this);
  if (Bonus* wheel = v->bonus.get()) {
    wheel->onAward.AddListener([self](size_t image) {
      if (self) self->PayBonus(image);
    });
  }
  // The daily rewards can be looked at any time, not only when one is due.
  if (engine::Button* daily = v->GetButton("btnDaily")) {
    daily->onClick.AddListener([self] {
      if (!self) return;
      self->ShowSign();
      MenuActions::Click();
    });
  }
}

void CarsViewPresenter::ShowPanel() {
  ViewPresenterMono::ShowPanel();
  GameMgr* run = GameMgr::Instance();
  if (run) run->GameState(GameState::CARSSELECT);
  ShowCurrCar();
  UpdateCoin();
  UpdateTickets();
  if (SoundManager* sound = SoundManager::Instance(); sound && !sound->isBGMPlaying()) sound->PlayBGM(MusicName::BGMName);
  if (run) run->menuBack = true;
  if (!bShowedSelfAdIcon) {
    bShowedSelfAdIcon = true;
    CarsView* v = view();
    Ads::ShowSelfAdIcon(ZentuSDK::SelfAds::AnchorPresets::TopLeft, {39.0f, -93.1f},
                        v && v->ViewObject ? v->ViewObject->transform() : nullptr, {0.8f, 0.8f, 0.8f}, 10.0f);
  }
  if (!signOffered_) {
    // Set before the test, so a visit where nothing is due uses up the offer as well, and a later
    // ShowPanel does not open the panel unasked.
    signOffered_ = true;
    if (SignDue()) ShowSign();
  }
}

bool CarsViewPresenter::SignDue() {
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!profiles) return false;
  const Player& p = profiles->player;
  // Day 0 is due whatever the stored time says, days 1 to 3 depend on SignCountdown, and from 4 on
  // nothing is due.
  return p.SignDay() == 0 || (p.SignDay() < kSignRewards && SignCountdown::Due(p.LastSignIn(), LocalClock::Now()));
}

void CarsViewPresenter::ShowCar(int id, const Car& car) {
  CarsView* v = view();
  if (!v) return;
  const engine::GameObject* model = v->ShowCar(id);
  // Must be set before ShowCarColor, which paints through it; without a model it becomes null and
  // painting is skipped.
  playShare = model ? model->GetComponent<PlayShare>() : nullptr;
  ShowCarColor();
  v->UpdateInfo(car);
}

void CarsViewPresenter::ShowCurrCar() {
  if (const Car* car = CurrentCar()) ShowCar(car->id, *car);
}

void CarsViewPresenter::ShowCarColor() {
  CarManager* catalogue = CarManager::Instance();
  if (!catalogue || !catalogue->currentCar) return;
  catalogue->currentColor = catalogue->currentCar->color;
  if (const PlayShare* paint = playShare.get()) paint->Paint(catalogue->currentColor);
}

void CarsViewPresenter::UpdateCoin() {
  if (const PlayerManager* profiles = PlayerManager::Instance(); profiles && view())
    view()->UpdatePlayerCoin(profiles->player.Coins());
}

void CarsViewPresenter::UpdateTickets() {
  if (const PlayerManager* profiles = PlayerManager::Instance(); profiles && view())
    view()->UpdatePlayerTickets(profiles->player.Tickets());
}

void CarsViewPresenter::ShowSign() {
  CarsView* v = view();
  const PlayerManager* profiles = PlayerManager::Instance();
  if (!v || !profiles) return;
  if (GameMgr* run = GameMgr::Instance()) run->isShowSign = true;
  if (v->ShowSign(profiles->player.SignDay(), true, profiles->player.LastSignIn())) v->RunCountdown();
}

void CarsViewPresenter::Execute(ViewEvent ve, const ViewPayload& o) {
  CarManager* catalogue = CarManager::Instance();
  switch (ve) {
    case ViewEvent::Back:
      HidePanel();
      if (MenuViewPresenter* menu = MenuViewPresenter::Instance()) menu->ShowPanel();
      break;
    case ViewEvent::Next:
      if (const Car* car = CurrentCar(); car && car->Locked()) {
        Tip("Locked");
        break;
      }
      HidePanel();
      if (MapViewPresenter* map = MapViewPresenter::Instance()) {
        map->ShowPanel();
        map->ShowScene();
      }
      break;
    case ViewEvent::PreCar:
    case ViewEvent::NextCar:
      if (catalogue) {
        const Car* car = ve == ViewEvent::PreCar ? catalogue->GetPreCar() : catalogue->GetNextCar();
        if (car) ShowCar(car->id, *car);
      }
      break;
    case ViewEvent::BuyCar: BuyCar(); break;
    case ViewEvent::ShowColor: ShowColor(); break;
    case ViewEvent::ChangeColor: ChangeColor(PayloadAs<engine::Color>(o)); break;
    case ViewEvent::ColorRest: ShowCarColor(); break;
    case ViewEvent::ApplyColor: ApplyColor(); break;
    // The fallback of -1 fails Upgrade's range check, so an event without a stat number buys
    // nothing.
    case ViewEvent::Upgrade: Upgrade(PayloadAs<int>(o, -1)); break;
    case ViewEvent::Bonus: StartBonus(); break;
    case ViewEvent::Sign: GetSignAward(PayloadAs<int>(o, -1)); break;
    case ViewEvent::Game2: GameManager::OpenDownload(AdsIds::game1); break;
    default: MenuActions::Execute(ve); break;
  }
  MenuActions::Click();
}

void CarsViewPresenter::BuyCar() {
  Car* car = CurrentCar();
  PlayerManager* profiles = PlayerManager::Instance();
  if (!car || !profiles || !car->Locked()) return;
  Player& p = profiles->player;
  if (p.Coins() < car->price) {
    Tip("NOT Enough Coins");
    return;
  }
  car->Locked(false);
  p.Coins(p.Coins() - car->price);
  if (CarsView* v = view()) v->UpdateInfo(*car);
  UpdateCoin();
  Tip("Unlock Success");
}

void CarsViewPresenter::Upgrade(int stat) {
  Car* car = CurrentCar();
  PlayerManager* profiles = PlayerManager::Instance();
  if (!car || !profiles || stat < 0 || stat > 3) return;
  if (car->Locked()) {
    Tip("Locked");
    return;
  }
  if (Level(*car, stat) >= Car::maxLevel) {
    Tip("Highest Level");
    return;
  }
  // The cost is read while the car is still at its old level, and GetCoins stands last among the
  // refusals because it takes the coins when it succeeds. At level 2 the price is that of the next
  // step, and only after payment does RaiseLevel write 3.
  if (!profiles->GetCoins(NextCost(*car, stat))) {
    Tip("NOT Enough Coins");
    return;
  }
  RaiseLevel(*car, stat);
  if (CarsView* v = view()) v->UpdateInfo(*car);
  UpdateCoin();
  Tip("Upgrade Success");
}

void CarsViewPresenter::ShowColor() {
  const Car* car = CurrentCar();
  if (!car) return;
  if (car->Locked()) {
    Tip("Locked");
    return;
  }
  if (CarsView* v = view()) v->ToggleColor();
}

// Preview only: the colour goes to the catalogue and the model, not to the car or PrefStore.
// ApplyColor makes it last; ShowCarColor overwrites it with the car's own.
void CarsViewPresenter::ChangeColor(engine::Color color) {
  CarManager* catalogue = CarManager::Instance();
  if (!catalogue) return;
  catalogue->currentColor = color;
  if (const PlayShare* paint = playShare.get()) paint->Paint(color);
}

void CarsViewPresenter::ApplyColor() {
  CarManager* catalogue = CarManager::Instance();
  PlayerManager* profiles = PlayerManager::Instance();
  if (!catalogue || !catalogue->currentCar || !profiles) return;
  if (!profiles->GetCoins(kPaintPrice)) {
    Tip("NOT Enough Coins");
    return;
  }
  Car& car = *catalogue->currentCar;
  PrefStore::SetColor(car.name, catalogue->currentColor);
  UpdateCoin();
  // Kept in step with the stored value, since ShowCarColor repaints from car.color the next time
  // the car is shown.
  car.color = catalogue->currentColor;
  Tip("Success");
  if (CarsView* v = view()) v->ToggleColor();
}

void CarsViewPresenter::StartBonus() {
  CarsView* v = view();
  Bonus* wheel = v ? v->bonus.get() : nullptr;
  PlayerManager* profiles = PlayerManager::Instance();
  // A turn under way takes no second ticket.
  if (!wheel || wheel->isStart || !profiles || !profiles->GetTickets(1)) return;
  wheel->StartBonusGame();
  UpdateTickets();
}

// Runs from onAward, as the winner's animation begins, so the balances rise before the wheel is
// ready again. The index counts images and prizes alike, and one beyond the end of prizes pays
// nothing.
void CarsViewPresenter::PayBonus(size_t image) {
  const CarsView* v = view();
  PlayerManager* profiles = PlayerManager::Instance();
  if (!v || !v->bonus || !profiles || image >= v->bonus->prizes.size()) return;
  const BonusPrize prize = v->bonus->prizes[image];
  if (prize.tickets > 0) profiles->AddTickets(prize.tickets);
  if (prize.coins > 0) profiles->AddCoins(prize.coins);
  PrefStore::Flush();
  UpdateCoin();
  UpdateTickets();
  Tip(TipViewPresenter::GotMessage(prize.coins, prize.tickets));
}

// The day and time are recorded before ShowSign, which reads both back to draw the next reward.
// The amounts come from the two tables: day 0 gives 1 ticket and no coins, day 3 gives 2 tickets
// and 7000 coins.
void CarsViewPresenter::GetSignAward(int day) {
  PlayerManager* profiles = PlayerManager::Instance();
  if (!profiles) return;
  Player& p = profiles->player;
  p.SignDay(p.SignDay() + 1);
  p.LastSignIn(LocalClock::Now());
  ShowSign();
  // Only kSignCoins bounds the index, so kSignTickets must keep at least as many entries.
  if (day >= 0 && day < static_cast<int>(std::size(kSignCoins))) {
    if (kSignTickets[day] > 0) profiles->AddTickets(kSignTickets[day]);
    if (kSignCoins[day] > 0) profiles->AddCoins(kSignCoins[day]);
  }
  PrefStore::Flush();
  UpdateCoin();
  UpdateTickets();
}
