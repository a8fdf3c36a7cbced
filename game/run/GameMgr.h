#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class LineCarControl;
class SpawnParent;

// Which screen is up; the screens write it, nothing in the run reads it.
enum class GameState { HOME = 0, CARSSELECT = 1, PAUSE = 2, OVER = 3, PLAY = 4, LEVEL = 5 };

// The state of the current run and its update, for the whole process (created once by the game
// context, published as Instance()). Scene objects are held by handles that read empty once the
// road scene is gone.
class GameMgr {
 public:
  // The common threshold of scoring, high-speed time and the police, km/h.
  static constexpr float kHighSpeed = 80.0f;
  static constexpr int kRunSeconds = 60;
  // Clock seconds gained per second inside an extra-time pickup.
  static constexpr float kAddTimeRate = 5.0f;
  static constexpr float kSpawnAhead = 100.0f;
  // Nitro adds this much to the top speed, km/h.
  static constexpr float kNitroBoost = 20.0f;
  // Nitro reserve regained per second while the button is up.
  static constexpr float kNitroRefill = 0.1f;

  GameMgr();
  ~GameMgr();
  GameMgr(const GameMgr&) = delete;
  GameMgr& operator=(const GameMgr&) = delete;

  // The live run manager, or null before the game context created it.
  static GameMgr* Instance() { return instance; }

  engine::Handle<SpawnParent> spawnParent;
  bool menuBack = true;
  bool start = false;
  bool police = false;
  std::string garageName = "Garage";
  float currentSpeed = 0.0f;
  int score = 0;
  float distance = 0.0f;
  int miss = 0;
  float highSpeedAll = 0.0f;
  float highSpeedOnce = 0.0f;
  int coins = 0;
  float aiSpeed = 8.0f;
  int aiNum = 15;
  engine::Handle<LineCarControl> lineCarControl;
  engine::Handle<engine::GameObject> triggerScoreCar;
  engine::Handle<engine::Transform> tran;
  std::vector<engine::Handle<engine::Transform>> cameraParent;
  int currentCameraParentIndex = 0;
  engine::Vector3 follow3;
  engine::Vector3 spawnParentTemp;
  bool useFull = false;
  float startPlayTime = 0.0f;
  bool over = false;
  bool isShowSign = false;
  int time = kRunSeconds;
  bool addTime = false;
  float timer = 1.0f;

  ::GameState GameState() const { return gameState; }
  void GameState(::GameState state) { gameState = state; }

  void InitPlayer();
  // The run's update, once per physics step.
  void GameUpdate();
  // Restarts the current map.
  void StartGame();
  // Resumes a crashed run, keeping its counters.
  void CotinueGame();
  // Ends the run by a crash into the traffic car obj.
  void CarCollisionOver(engine::GameObject* obj);
  // Ends the run by the clock.
  void CarTimeOver();
  // Nitro on or off, after the HUD has set useFull.
  void CarFull(bool b);
  // The next camera position, wrapping round.
  void SetCameraParent();
  void SetCameraParent(int index);
  void SetCarRearLight(bool b);
  void UpdateScore();
  void UpdateCurrentSpeed();
  void UpdateDistance();
  void UpdateTime();
  void HighSpeedOnce();
  void ChangeCameraPosition();
  void SetCarBodyRotate(int index);

 private:
  // Raises the mode's best score to this run's when it is higher; returns the best (-1 for the
  // unscored mode).
  int RecordBestScore() const;
  // Adds the run's coins to the profile and hands the figures to the game-over screen.
  void SettleRun(int best) const;
  // Score, coins, passes, distance, high-speed times and a full clock.
  void ResetRunCounters();

  ::GameState gameState = ::GameState::HOME;

  static inline GameMgr* instance = nullptr;
};
