#pragma once

#include <optional>
#include <string>

#include "game/replay/Replay.h"

// The replays folder of the data folder: the last kKeptRuns runs as "run-<number>.lureplay"
// (the highest number the newest) and the best run of each map and mode as
// "best-<map>-<mode>.lureplay", each written atomically.
class ReplayStore {
 public:
  static constexpr int kKeptRuns = 20;

  explicit ReplayStore(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // Keeps a finished run: as the newest run, and as the best of its map and mode when it beats
  // the one kept. Returns the run's file, or empty when it could not be written (logged).
  std::string Save(const Replay& replay) const;
  std::string BestFile(int map, int mode) const;
  // The best run of the map and mode, or nothing (none kept, or one that cannot be played: logged).
  std::optional<Replay> Best(int map, int mode) const;

  // Whether run a is better than run b in the mode: the higher score, then the longer distance;
  // the free drive keeps no score, so distance alone.
  static bool Beats(const RunSummary& a, const RunSummary& b, int mode);

 private:
  std::string folder_;
};
