#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/replay/Replay.h"

// The replays folder of the data folder: the last kKeptRuns runs as "run-<number>.lureplay"
// (the highest number the newest) and the best run of each map and mode as
// "best-<map>-<mode>.lureplay", each written atomically.
//
// A run's files are written beside the main thread, on the engine's HTTP client's work thread, in
// the order the runs were saved; that client finishes the writes posted to it before it goes, so
// a finished run is on disk once the engine is gone. With no engine they are written at once. The
// best run of each map and mode is read from its file once and then kept in memory.
class ReplayStore {
 public:
  static constexpr int kKeptRuns = 20;

  // What the store keeps in memory of the best run of a map and mode.
  struct BestRun {
    RunSummary summary;
    int car = 0;
    std::vector<GhostPose> ghost;
  };

  explicit ReplayStore(std::string folder) : folder_(std::move(folder)) {}

  const std::string& folder() const { return folder_; }
  // Keeps a finished run: as the newest run, and as the best of its map and mode when it beats the
  // one kept. A file that cannot be written is logged.
  void Save(Replay replay);
  std::string BestFile(int map, int mode) const;
  // The best run of the map and mode, or null (none kept, or one that cannot be played: logged).
  std::shared_ptr<const BestRun> Best(int map, int mode) const;

  // Whether run a is better than run b in the mode: the higher score, then the longer distance;
  // the free drive keeps no score, so distance alone.
  static bool Beats(const RunSummary& a, const RunSummary& b, int mode);

 private:
  std::string folder_;
  // By map and mode, as read or saved; null where there is none.
  mutable std::map<std::pair<int, int>, std::shared_ptr<const BestRun>> best_;
};
