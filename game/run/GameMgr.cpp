/*
 * Runs one drive from the car's set-up to its settlement. InitPlayer loads the car, cameras,
 * mirrors and counters; GameUpdate then advances speed, nitro, the trailing anchor, the spawner,
 * the clock and the camera each frame. A crash or an expired clock goes through RecordBestScore
 * and SettleRun to the game-over screen, after which CotinueGame resumes the run or StartGame
 * reloads the scene. The object is not tied to a scene, so its counters outlive a load and must be
 * cleared by hand.
 */
#include "game/run/GameMgr.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/progress/Car.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/progress/Set.h"
#include "game/replay/ReplaySystem.h"
#include "game/run/GamePlay.h"
#include "game/run/InputSystem.h"
#include "game/run/LineCarAudio.h"
#include "game/run/LineCarControl.h"
#include "game/screens/GameInfoView.h"
#include "game/screens/GameView.h"
#include "game/screens/OverView.h"
#include "game/screens/PauseView.h"
#include "game/traffic/PoolW.h"
#include "game/traffic/SpawnParent.h"

namespace {

// The clock's seconds are sums of float steps; a step's rounding must not cost a whole step.
constexpr float kClockSlack = 1e-5f;
constexpr float kCameraSettled = 0.001f;
constexpr float kCameraEasing = 10.0f;

// No manager or no chosen map counts as Type::One, so such a run has no countdown.
Map::Type CurrentMapType() {
  const MapManager* maps = MapManager::Instance();
  return maps && maps->currentMap ? maps->currentMap->type : Map::Type::One;
}

GameInfoView* InfoView() {
  GameInfoViewPresenter* presenter = GameInfoViewPresenter::Instance();
  return presenter ? presenter->view() : nullptr;
}

void ApplyStoredControlScheme() {
  if (PauseViewPresenter* pause = PauseViewPresenter::Instance()) pause->SetDefController();
}

}  // namespace

GameMgr::GameMgr() { instance = this; }

// A newer manager may hold the pointer by now, so only this object's own entry is cleared.
GameMgr::~GameMgr() {
  if (instance == this) instance = nullptr;
}

// Needs lineCarControl set beforehand; without it nothing is reset, the counters included.
void GameMgr::InitPlayer() {
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  useFull = false;
  menuBack = false;
  start = false;

  if (const CarManager* catalogue = CarManager::Instance(); catalogue && catalogue->currentCar) {
    const Car& current = *catalogue->currentCar;
    car->MaxSpeed = current.MaxSpeed();
    car->Brake = current.Brake();
    car->Acc = current.Acc();
    car->Fuel = current.Fuel();
  }

  SetManager* settings = SetManager::Instance();
  if (settings) {
    // The list is rebuilt for this car before the setting is applied, so no handle to an earlier
    // car's mirror camera stays in it.
    settings->mirrorList.clear();
    settings->mirrorList.emplace_back(car->backCamera);
    settings->SetUseMirrors(settings->UseMirrors());
  }

  const GamePlay* play = GamePlay::Instance();
  // The order defines the stored camera index: 2 is the scene's own anchor, 3 the car's third.
  // Without a GamePlay slot 2 stays as an empty handle, so the others keep their numbers.
  cameraParent = {car->cameraFollow1, car->cameraFollow2,
                  play ? play->CameraFollow3 : engine::Handle<engine::Transform>(), car->cameraFollow3};
  currentCameraParentIndex = settings ? settings->CameraType() : 0;
  tran = cameraParent[static_cast<size_t>(currentCameraParentIndex)];
  SetCarBodyRotate(currentCameraParentIndex);
  // GameUpdate changes only z; x and y keep these values, so the anchor does not follow the car
  // sideways.
  if (play) follow3 = play->follow;

  if (GameViewPresenter* hud = GameViewPresenter::Instance()) hud->UpdateFull(car->Fuel);
  ApplyStoredControlScheme();
  if (GameInfoView* info = InfoView()) info->ShowTimeOrDisantce(CurrentMapType() == Map::Type::Timer);

  if (car->rigi) car->rigi->SetKinematic(false);
  if (car->collider) car->collider->SetTrigger(false);
  car->useFull = false;
  if (InputSystem* input = InputSystem::inputSystem.get()) input->lineCarControl = car;
  spawnParentTemp = car->transform()->position();

  ResetRunCounters();
}

void GameMgr::ResetRunCounters() {
  score = 0;
  coins = 0;
  miss = 0;
  distance = 0.0f;
  highSpeedAll = 0.0f;
  highSpeedOnce = 0.0f;
  time = kRunSeconds;
  timer = 1.0f;
}

// Order matters: the speed is read before the calls that use it, and the scene anchor moves before
// the camera rig eases toward its own anchor.
void GameMgr::GameUpdate() {
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  const float dt = engine::Time::DeltaTime();
  const engine::Vector3 position = car->transform()->position();

  currentSpeed = car->CurrentSpeed();
  if (currentSpeed >= kHighSpeed) highSpeedAll += dt;
  HighSpeedOnce();

  if (triggerScoreCar) triggerScoreCar->transform()->SetPosition(position);

  GameViewPresenter* hud = GameViewPresenter::Instance();
  if (!useFull) {
    const CarManager* catalogue = CarManager::Instance();
    // The catalogue value is the full reserve. Without a catalogue car the present fuel serves as
    // the cap, so the refill below adds nothing.
    const float reserve = catalogue && catalogue->currentCar ? catalogue->currentCar->Fuel() : car->Fuel;
    car->Fuel += kNitroRefill * dt;
    if (car->Fuel > reserve) car->Fuel = reserve;
    if (hud) hud->UpdateFull(car->Fuel);
  } else if (car->Fuel > 0.0f) {
    car->BurnFuel(dt);
    if (hud) hud->UpdateFull(car->Fuel);
  }

  UpdateCurrentSpeed();

  const GamePlay* play = GamePlay::Instance();
  if (play) {
    // Trails the car: at z 500 with a follow.z of 8 the anchor stands at 492.
    follow3.z = position.z - play->follow.z;
    if (play->CameraFollow3) play->CameraFollow3->SetPosition(follow3);
  }

  if (SpawnParent* spawner = spawnParent.get()) {
    spawner->transform()->SetPosition({spawnParentTemp.x, spawnParentTemp.y, position.z + kSpawnAhead});
    if (start) spawner->SpawnCar();
  }

  // Thousandths of the z travelled from the GamePlay object: 2500 units give 2.5.
  if (play) distance = (position.z - play->transform()->position().z) * 0.001f;
  UpdateDistance();
  ChangeCameraPosition();
}

// Times the current fast stretch, while GameUpdate sums all of them: 3 s fast, a dip and 2 s fast
// leave 2 here and 5 in highSpeedAll.
void GameMgr::HighSpeedOnce() {
  GameInfoView* info = InfoView();
  if (currentSpeed >= kHighSpeed) {
    highSpeedOnce += engine::Time::DeltaTime();
    if (info) {
      info->HighSpeedOnce(highSpeedOnce);
      info->ShowOrHideHighSpeed(true);
    }
  } else {
    highSpeedOnce = 0.0f;
    if (info) info->ShowOrHideHighSpeed(false);
  }
}

void GameMgr::UpdateCurrentSpeed() {
  GameInfoView* info = InfoView();
  if (!info) return;
  info->CurrentSpeed(currentSpeed);
  if (const LineCarControl* car = lineCarControl.get()) info->Gear(car->m_GearNum);
}

void GameMgr::UpdateDistance() {
  if (CurrentMapType() == Map::Type::Timer) UpdateTime();
}

void GameMgr::UpdateTime() {
  // A crashed run has ended; its clock waits for a continue.
  if (over) return;
  const float dt = engine::Time::DeltaTime();
  GameInfoViewPresenter* presenter = GameInfoViewPresenter::Instance();
  // While time is being added the same timer fills up instead of running down, and no second is
  // lost.
  if (addTime) {
    timer += kAddTimeRate * dt;
    if (timer >= 1.0f - kClockSlack) {
      time += 1;
      // Keeps the overshoot: 1.03 leaves 0.03 toward the next second.
      timer -= 1.0f;
      if (presenter) presenter->UpdateTime(time);
    }
    return;
  }
  timer -= dt;
  if (timer <= kClockSlack) {
    timer = 1.0f;
    time -= 1;
    if (presenter) presenter->UpdateTime(time);
    if (time <= 0) CarTimeOver();
  }
}

void GameMgr::UpdateScore() {
  if (GameInfoView* info = InfoView()) info->Score(score);
}

// Stores the score only if it beats the map type's best, then reads the best back: with 900
// stored, 1200 returns 1200 and 700 returns 900. Without a PlayerManager it returns 0, for
// Type::No -1.
int GameMgr::RecordBestScore() const {
  PlayerManager* profiles = PlayerManager::Instance();
  if (!profiles) return 0;
  Player& player = profiles->player;
  switch (CurrentMapType()) {
    case Map::Type::One:
      if (player.Score0() < score) player.Score0(score);
      return player.Score0();
    case Map::Type::Two:
      if (player.Score1() < score) player.Score1(score);
      return player.Score1();
    case Map::Type::Timer:
      if (player.Score2() < score) player.Score2(score);
      return player.Score2();
    case Map::Type::No: break;
  }
  return -1;
}

// The best score must be recorded first, so that the figure passed to the screen takes in this
// run.
void GameMgr::SettleRun(int best) const {
  if (PlayerManager* profiles = PlayerManager::Instance()) profiles->AddCoins(coins);
  if (OverViewPresenter* over = OverViewPresenter::Instance()) {
    over->UpdateOverInfo(score, coins, best, distance, static_cast<float>(miss), highSpeedAll);
  }
}

void GameMgr::CarCollisionOver(engine::GameObject* obj) {
  if (ReplaySystem* replay = ReplaySystem::Active()) replay->Crashed();
  SettleRun(RecordBestScore());
  if (OverViewPresenter* screen = OverViewPresenter::Instance()) screen->ShowPanel();
  // A continued run must not meet the car it hit.
  if (PoolW* pool = PoolW::Instance()) pool->HideAICar(obj);
}

void GameMgr::CarTimeOver() {
  if (ReplaySystem* replay = ReplaySystem::Active()) replay->TimedOut();
  SettleRun(RecordBestScore());
  if (OverViewPresenter* screen = OverViewPresenter::Instance()) screen->Show();
}

void GameMgr::StartGame() {
  // The run ends here, before its figures are cleared for the next.
  if (ReplaySystem* replay = ReplaySystem::Active()) replay->RunEnds();
  startPlayTime = static_cast<float>(engine::Time::ElapsedTime());
  engine::Time::SetTimeScale(1.0f);
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
  ApplyStoredControlScheme();
  ResetRunCounters();
  over = false;
}

// Lifts the state of a crash and leaves score, coins, distance and the clock as they were. Time
// scale and the over flag are restored even when there is no car.
void GameMgr::CotinueGame() {
  engine::Time::SetTimeScale(1.0f);
  over = false;
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  car->overZ = 0.0f;
  if (car->Body) car->Body->SetLocalPosition(engine::Vector3::Zero());
  if (car->rigi) car->rigi->SetKinematic(false);
  if (car->collider) car->collider->SetTrigger(false);
  if (car->lineCarAudio && car->lineCarAudio->source) car->lineCarAudio->source->Play();
}

void GameMgr::CarFull(bool b) {
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  // The boost is on exactly while the car burns; when the reserve runs dry under a held button,
  // the car's controller takes it back itself.
  const bool burning = car->useFull;
  // Overwritten only after burning is saved, which tells whether the boost is already in MaxSpeed.
  car->useFull = b;
  if (b) {
    // A repeated press must not add the boost twice.
    if (burning) return;
    if (car->Fuel > 0.0f) {
      if (car->fullAudioSource) car->fullAudioSource->Play();
      car->MaxSpeed += kNitroBoost;
      if (car->flame) car->flame->SetActive(true);
    } else {
      // An empty reserve adds no boost, so the flag is dropped; otherwise the release would
      // subtract one never added.
      car->useFull = false;
    }
    return;
  }
  if (car->fullAudioSource) car->fullAudioSource->Stop();
  if (car->flame) car->flame->SetActive(false);
  if (burning) car->MaxSpeed -= kNitroBoost;
}

void GameMgr::SetCameraParent() {
  if (cameraParent.empty()) return;
  // Four anchors give 0, 1, 2, 3, 0. The choice is stored, and InitPlayer starts from the stored
  // one.
  currentCameraParentIndex = (currentCameraParentIndex + 1) % static_cast<int>(cameraParent.size());
  if (SetManager* settings = SetManager::Instance()) settings->CameraType(currentCameraParentIndex);
  tran = cameraParent[static_cast<size_t>(currentCameraParentIndex)];
  SetCarBodyRotate(currentCameraParentIndex);
}

// Shows a view without storing it: currentCameraParentIndex stays, so the next cycle step goes on
// from there. An index outside the list is ignored.
void GameMgr::SetCameraParent(int index) {
  if (index < 0 || index >= static_cast<int>(cameraParent.size())) return;
  tran = cameraParent[static_cast<size_t>(index)];
  SetCarBodyRotate(index);
}

void GameMgr::SetCarRearLight(bool b) {
  const LineCarControl* car = lineCarControl.get();
  if (car && car->rearLight) car->rearLight->SetActive(b);
}

void GameMgr::ChangeCameraPosition() {
  const LineCarControl* car = lineCarControl.get();
  engine::Transform* rig = car ? car->cameraContnier.get() : nullptr;
  engine::Transform* anchor = tran.get();
  if (!rig || !anchor) return;
  if (rig->parent() != anchor) {
    rig->SetParent(anchor, true);
    return;
  }
  if (rig->localPosition().magnitude() <= kCameraSettled) return;
  // A 0.02 s frame gives 0.2, so a rig 5 units away moves to 4.
  const float k = engine::Time::DeltaTime() * kCameraEasing;
  rig->SetLocalPosition(engine::Vector3::Lerp(rig->localPosition(), engine::Vector3::Zero(), k));
  rig->SetRotation(engine::Quaternion::Lerp(rig->rotation(), anchor->rotation(), k));
}

void GameMgr::SetCarBodyRotate(int index) {
  LineCarControl* car = lineCarControl.get();
  if (!car) return;
  // An index without a case, such as 3, keeps the rotation values the car already has.
  switch (index) {
    case 0:
      car->bodyRotationY = 3.0f;
      car->bodyRotationX = 0.0f;
      car->bodyRotationZ = car->isMoto ? -15.0f : 1.5f;
      break;
    case 1:
    case 4:
      car->bodyRotationY = 4.0f;
      car->bodyRotationX = 2.0f;
      car->bodyRotationZ = 4.0f;
      break;
    case 2:
      car->bodyRotationY = 5.0f;
      car->bodyRotationX = 2.0f;
      car->bodyRotationZ = 4.0f;
      break;
    default: break;
  }
}
