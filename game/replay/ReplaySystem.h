#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "game/replay/Replay.h"
#include "game/replay/ReplayStore.h"

// Records every run and plays replays back, bit for bit. Add it right after the input system,
// so that each frame's input is taken in and given out before anything acts on it; the host asks
// it for each frame's length (BeforeFrame).
//
// A run begins when its road scene is built (RunTape) and ends when the scene is left, the run
// restarts, the player watches it, or the game ends. It starts from a seed of its own, drawn from
// the process's random source, and is recorded with everything that shapes it: the car with its
// levels and paint, the map and mode, the settings, the tilt tuning, the run manager's values that
// carry over, the clocks, the screen and the input layer; then each frame's length, screen, input
// and whatever reached the run from outside (an advertisement ending, a reward paid), which
// arrives at the start of the next frame so that a playback can give it at the same moment; and
// after each physics step where the car was. The finished run goes to the replays folder.
//
// Watching plays a replay on a copy of the progress in memory: nothing is paid, stored or saved,
// and the devices are not heard. Its input comes from the file; what came from outside arrives as
// recorded and is never asked for. When the frames are used up, the playback's run is compared
// with the original (the `replay` report section), the saved progress comes back and the game
// returns to the garage, unless the host ends there.
class ReplaySystem final : public engine::EngineSystem {
 public:
  struct Options {
    // The replays folder; empty: runs are not kept on disk.
    std::string folder;
    // The preference store's file, reopened after a playback; empty: there is none.
    std::string prefsFile;
    // The end of a playback ends the game (lu --replay headless), leaving the replayed run as it
    // ended for the report.
    bool quitAfterPlayback = false;
  };
  // What a playback found.
  struct Outcome {
    std::string source;  // the file, or "the last run"
    RunSummary original;
    RunSummary playback;
    size_t frames = 0;
    bool matched() const { return original == playback; }
  };

  explicit ReplaySystem(Options options);
  ~ReplaySystem() override;
  ReplaySystem(const ReplaySystem&) = delete;
  ReplaySystem& operator=(const ReplaySystem&) = delete;

  // The running instance, or null.
  static ReplaySystem* Active();
  // A replay is being watched (from Watch to its end).
  static bool Watching();

  // The length of the frame about to run: the measured one, or while watching the recorded one,
  // whose input it gives to the input layer; nothing when a playback has ended the game.
  std::optional<double> BeforeFrame(double measured);
  void BeginFrame() override;
  void PhysicsStep() override;

  // Plays the replay from the next frame on. False, with the reason, while one is already playing.
  bool Watch(Replay replay, std::string source, std::string& error);
  // Ends the run being recorded now and plays it back.
  bool WatchCurrentRun(std::string& error);

  // --- the run tells: its scene was built, left; it ended (restart, watch); it crashed, timed out.
  void RunBegins();
  void RunLeaves();
  void RunEnds();
  void Crashed();
  void TimedOut();
  // Physics steps of the current run so far; -1 with no run.
  int64_t RunStep() const;

  // Something from outside reached the run. While recording its effect runs at the start of the
  // next frame, which the replay notes; outside a recorded run it runs at once; while watching it
  // is dropped (the outside should not have been asked: see Await).
  static void Deliver(Happening happening, std::function<void()> effect);
  // While watching: the effect runs when the replay says the happening came.
  static void Await(Happening happening, std::function<void()> effect);

  const ReplayStore& store() const { return store_; }

 private:
  enum class Mode { Idle, Recording, Loading, Playing };
  struct Saved;

  void RecordFrame();
  void PlayFrame(const ReplayFrame& frame);
  void StartRecording();
  // Ends the recording and hands the run over, with how it went.
  Replay FinishRecording();
  // The run into the replays folder, when there is one.
  void Keep(Replay run);
  // Whether a replay with this start can be played now; else false with the reason.
  bool CanWatch(const ReplayStart& start, std::string& error) const;
  // The clocks, screen, car, map, run manager and devices of the live session, to be given back
  // after a playback.
  static std::unique_ptr<Saved> PutLiveSessionAside();
  void StartPlayback();
  void EndPlayback();
  void RestoreAfterPlayback();
  RunSummary Summary() const;
  void TakeSummary();

  Options options_;
  ReplayStore store_;
  Mode mode_ = Mode::Idle;
  Replay replay_;                // being recorded, or being played
  std::string source_;
  int64_t startSteps_ = 0;
  size_t nextFrame_ = 0;         // while playing
  double delta_ = 0.0;           // of the frame about to run
  std::optional<RunSummary> summary_;
  std::vector<int64_t> crashSteps_;
  std::optional<int64_t> timeOutStep_;
  std::vector<std::pair<Happening, std::function<void()>>> arrived_;  // for the next frame
  std::deque<std::pair<Happening, std::function<void()>>> awaited_;
  std::unique_ptr<Saved> saved_;  // what a playback put aside
  std::optional<Outcome> outcome_;
  int reportSection_ = 0;
};
