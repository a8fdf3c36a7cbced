#include "game/replay/ReplayStore.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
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

}  // namespace

bool ReplayStore::Beats(const RunSummary& a, const RunSummary& b, int mode) {
  if (mode != static_cast<int>(Map::Type::No) && a.score != b.score) return a.score > b.score;
  return a.distance > b.distance;
}

std::string ReplayStore::BestFile(int map, int mode) const {
  return folder_ + "/best-" + std::to_string(map) + "-" + std::to_string(mode) + ReplayFile::kExtension;
}

std::optional<Replay> ReplayStore::Best(int map, int mode) const {
  const std::string file = BestFile(map, mode);
  std::error_code ignored;
  if (!fs::exists(file, ignored)) return std::nullopt;
  std::string error;
  std::optional<Replay> best = ReplayFile::Read(file, error);
  if (!best) engine::Log::Warning("Replays: " + error);
  return best;
}

std::string ReplayStore::Save(const Replay& replay) const {
  std::error_code ec;
  const std::string parent = fs::path(folder_).parent_path().string();
  if (!fs::exists(folder_, ec) && engine::AppFolders::IsReadOnly(parent)) {
    // The game has said already that nothing is saved in this folder.
    engine::Log::Info("Replays: \"" + parent + "\" cannot be written; the run is not kept");
    return {};
  }
  fs::create_directories(folder_, ec);
  if (ec) {
    engine::Log::Error("Replays: cannot make the folder \"" + folder_ + "\" (" + ec.message() + "); the run is not kept");
    return {};
  }
  std::vector<std::pair<long long, fs::path>> runs;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (const auto n = RunNumber(it->path())) runs.emplace_back(*n, it->path());
  }
  if (ec) {
    // Numbered from what could be read, the run might take the place of one kept.
    engine::Log::Error("Replays: cannot list the folder \"" + folder_ + "\" (" + ec.message() + "); the run is not kept");
    return {};
  }
  std::sort(runs.begin(), runs.end());
  const long long number = runs.empty() ? 1 : runs.back().first + 1;
  const std::string file = folder_ + "/" + RunName(number);
  const std::string bytes = ReplayFile::Encode(replay);
  if (const std::string error = engine::ReplaceFile(file, bytes); !error.empty()) {
    engine::Log::Error("Replays: the run is not kept: " + error);
    return {};
  }
  runs.emplace_back(number, file);
  for (size_t i = 0; i + kKeptRuns < runs.size(); ++i) fs::remove(runs[i].second, ec);

  const int map = replay.start.map;
  const int mode = replay.start.mode;
  const std::optional<Replay> best = Best(map, mode);
  if (!best || Beats(replay.summary, best->summary, mode)) {
    if (const std::string error = engine::ReplaceFile(BestFile(map, mode), bytes); !error.empty()) {
      engine::Log::Error("Replays: the best run is not kept: " + error);
    }
  }
  return file;
}
