#include "game/replay/ReplayStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/DataFiles.h"
#include "game/progress/Map.h"
#include "game/replay/ReplayFile.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRunPrefix = "run-";

// The number of a run file, or nothing for any other file.
std::optional<long long> RunNumber(const fs::path& path) {
  const std::string name = path.filename().string();
  if (!name.starts_with(kRunPrefix) || !name.ends_with(ReplayFile::kExtension)) return std::nullopt;
  std::string_view digits = name;
  digits.remove_prefix(kRunPrefix.size());
  digits.remove_suffix(std::string_view(ReplayFile::kExtension).size());
  const std::optional<long long> n = engine::ParseNumber<long long>(digits);
  if (!n || *n < 0) return std::nullopt;
  return n;
}

std::string RunName(long long number) {
  std::string digits = std::to_string(number);
  if (digits.size() < 6) digits.insert(0, 6 - digits.size(), '0');
  return std::string(kRunPrefix) + digits + ReplayFile::kExtension;
}

// The run files of the folder, oldest first; nothing, with the error, when it cannot be listed.
std::vector<std::pair<long long, fs::path>> RunFiles(const std::string& folder, std::error_code& ec) {
  std::vector<std::pair<long long, fs::path>> runs;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (const auto n = RunNumber(it->path())) runs.emplace_back(*n, it->path());
  }
  if (ec) return {};
  std::sort(runs.begin(), runs.end());
  return runs;
}

// The run as the newest of the folder, and the oldest beyond kKeptRuns gone; false when it is not
// kept (logged).
bool KeepAsNewest(const std::string& folder, const std::string& bytes) {
  std::error_code ec;
  std::vector<std::pair<long long, fs::path>> runs = RunFiles(folder, ec);
  if (ec) {
    // Numbered from what could be read, the run might take the place of one kept.
    engine::Log::Error("Replays: cannot list the folder \"" + folder + "\" (" + ec.message() + "); the run is not kept");
    return false;
  }
  const long long number = runs.empty() ? 1 : runs.back().first + 1;
  const std::string file = folder + "/" + RunName(number);
  if (const std::string error = engine::ReplaceFile(file, bytes); !error.empty()) {
    engine::Log::Error("Replays: the run is not kept: " + error);
    return false;
  }
  runs.emplace_back(number, file);
  for (size_t i = 0; i + ReplayStore::kKeptRuns < runs.size(); ++i) fs::remove(runs[i].second, ec);
  return true;
}

// A saved run's files, beside the main thread: the newest run and, unless `bestFile` is empty,
// the best of its map and mode.
void WriteRun(const std::string& folder, const Replay& replay, const std::string& bestFile) {
  std::error_code ec;
  const std::string parent = fs::path(folder).parent_path().string();
  if (!fs::exists(folder, ec) && engine::AppFolders::IsReadOnly(parent)) {
    // The game has said already that nothing is saved in this folder.
    engine::Log::Info("Replays: \"" + parent + "\" cannot be written; the run is not kept");
    return;
  }
  fs::create_directories(folder, ec);
  if (ec) {
    engine::Log::Error("Replays: cannot make the folder \"" + folder + "\" (" + ec.message() + "); the run is not kept");
    return;
  }
  const std::string bytes = ReplayFile::Encode(replay);
  if (!KeepAsNewest(folder, bytes) || bestFile.empty()) return;
  if (const std::string error = engine::ReplaceFile(bestFile, bytes); !error.empty()) {
    engine::Log::Error("Replays: the best run is not kept: " + error);
  }
}

}  // namespace

bool ReplayStore::Beats(const RunSummary& a, const RunSummary& b, int mode) {
  if (mode != static_cast<int>(Map::Type::No) && a.score != b.score) return a.score > b.score;
  return a.distance > b.distance;
}

std::string ReplayStore::BestFile(int map, int mode) const {
  return folder_ + "/best-" + std::to_string(map) + "-" + std::to_string(mode) + ReplayFile::kExtension;
}

std::shared_ptr<const ReplayStore::BestRun> ReplayStore::Best(int map, int mode) const {
  const auto [known, first] = best_.try_emplace({map, mode});
  if (!first) return known->second;
  const std::string file = BestFile(map, mode);
  std::error_code ignored;
  if (!fs::exists(file, ignored)) return nullptr;
  std::string error;
  std::optional<Replay> best = ReplayFile::Read(file, error);
  if (!best) {
    engine::Log::Warning("Replays: " + error);
    return nullptr;
  }
  known->second = std::make_shared<const BestRun>(
      BestRun{std::move(best->summary), best->start.car, std::move(best->ghost)});
  return known->second;
}

void ReplayStore::Save(Replay replay) {
  const int map = replay.start.map;
  const int mode = replay.start.mode;
  std::string bestFile;
  if (const std::shared_ptr<const BestRun> best = Best(map, mode); !best || Beats(replay.summary, best->summary, mode)) {
    best_[{map, mode}] = std::make_shared<const BestRun>(BestRun{replay.summary, replay.start.car, replay.ghost});
    bestFile = BestFile(map, mode);
  }
  auto write = [folder = folder_, replay = std::move(replay), bestFile = std::move(bestFile)]() -> engine::HttpClient::Task {
    WriteRun(folder, replay, bestFile);
    return {};
  };
  if (engine::NetSystem* net = engine::NetSystem::Current()) {
    net->http().PostWork(std::move(write));
  } else {
    write();
  }
}
