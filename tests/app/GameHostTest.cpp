#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A line the log shows once a run from --run is loading: the lock is held and signals are handled.
constexpr const char* kStarted = "[D] Maro++LoadGame\n";

std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) names.insert(entry.path().string());
  return names;
}

// Runs the game with its log on standard output (and `args`), and once the run has started calls
// `meanwhile` with its process id, once.
LuRun RunStarted(std::vector<std::string> args, const std::function<void(pid_t)>& meanwhile, LuLaunch launch = {}) {
  args.insert(args.end(), {"--log", "-"});
  bool called = false;
  launch.watch = [&](pid_t child, const LuRun& soFar) {
    if (called || soFar.out.find(kStarted) == std::string::npos) return;
    called = true;
    meanwhile(child);
  };
  LuRun run = RunLu(args, launch);
  EXPECT_TRUE(called) << "the run never started: " << run.err;
  return run;
}

// Every preference the report lists is in the store on disk with that value, and no other.
void ExpectStoredAsReported(const std::string& dataDir, const json& reported) {
  engine::PlayerPrefs::Open(dataDir + "/prefs.db");
  EXPECT_EQ(engine::PlayerPrefs::Entries().size(), reported.size());
  for (const auto& [key, value] : reported.items()) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(engine::PlayerPrefs::HasKey(key));
    if (value.is_string()) {
      EXPECT_EQ(engine::PlayerPrefs::GetString(key), value.get<std::string>());
    } else if (value.is_number_integer()) {
      EXPECT_EQ(engine::PlayerPrefs::GetInt(key), value.get<int>());
    } else {
      EXPECT_EQ(engine::PlayerPrefs::GetFloat(key), value.get<float>());
    }
  }
  engine::PlayerPrefs::Close();
}

TEST(GameHost, ASecondGameOnTheSameDataFolderStopsBeforeTouchingIt) {
  TempDir dir;
  const std::string data = dir.file("data");
  LuRun second;
  pid_t firstPid = 0;
  std::set<std::string> before, after;
  const LuRun first = RunStarted(
      {"--headless", "--data-dir", data, "--run", "0:1", "--autopilot", "--seconds", "3600", "--report",
       dir.file("first.json")},
      [&](pid_t child) {
        firstPid = child;
        before = Listing(data);
        second = RunHeadless(data, {"--run", "0:0", "--seconds", "1", "--log", dir.file("second.log"), "--events",
                                    dir.file("second.events")});
        after = Listing(data);
        kill(child, SIGTERM);
      });
  EXPECT_EQ(second.exitCode, 1);
  EXPECT_EQ(second.err, "lu: the game is already running on the data folder \"" + data + "\" (process " +
                            std::to_string(firstPid) + "); one game at a time keeps its progress\n");
  EXPECT_EQ(second.out, "");
  EXPECT_EQ(after, before);
  EXPECT_FALSE(fs::exists(dir.file("second.log")));
  EXPECT_FALSE(fs::exists(dir.file("second.events")));
  EXPECT_EQ(first.exitCode, 128 + SIGTERM) << first.err;

  // Once the first has gone, the folder is free again.
  const LuRun later = RunHeadless(data, {"--seconds", "1"});
  EXPECT_EQ(later.exitCode, 0) << later.err;
}

TEST(GameHost, AStopSignalEndsTheRunWithItsReportAndTheProgressSaved) {
  const struct {
    int signal;
    bool window;
  } cases[] = {{SIGINT, false}, {SIGTERM, false}, {SIGINT, true}, {SIGTERM, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.window ? " in a window" : " headless"));
    TempDir dir;
    const std::string data = dir.file("data");
    std::vector<std::string> args{"--data-dir", data, "--run", "0:1", "--autopilot", "--report", dir.file("r.json")};
    LuLaunch launch;
    std::optional<VirtualDisplay> display;
    if (c.window) {
      display.emplace();
      launch.env = {"DISPLAY=" + display->name(), "ALSOFT_DRIVERS=null"};
      args.insert(args.end(), {"--seconds", "60"});  // real time, in case the signal goes unheard
    } else {
      args.insert(args.end(), {"--headless", "--seconds", "3600"});
    }
    const LuRun run = RunStarted(args, [&](pid_t child) { kill(child, c.signal); }, launch);
    EXPECT_EQ(run.killedBy, 0);
    EXPECT_EQ(run.exitCode, 128 + c.signal) << run.err;
    const json report = json::parse(ReadBytes(dir.file("r.json")), nullptr, false);
    ASSERT_TRUE(report.is_object());
    // On the simulated clock, so this is no timing; a window's clock is the wall's, and there the
    // exit code alone shows that the signal ended the run.
    if (!c.window) {
      EXPECT_LT(report["realTime"].get<double>(), 3600.0);
    }
    ExpectStoredAsReported(data, report["prefs"]);
  }
}

// The data folder and the store as the cases need them; modes are given back on the way out, so
// that the folder can be removed by a test that does not run as root.
class ReadOnlyStore {
 public:
  ReadOnlyStore(const TempDir& dir, const std::string& store, mode_t folderMode, mode_t fileMode)
      : data_(dir.file("data")), file_(data_ + "/prefs.db") {
    fs::create_directory(data_);
    if (store == "saved") {
      engine::PlayerPrefs::Open(file_);
      engine::PlayerPrefs::SetInt("STR_COINS", 4321);
      engine::PlayerPrefs::Close();
    } else if (store == "damaged") {
      std::ofstream(file_, std::ios::binary) << std::string(8192, '\x5a');
    }
    if (fs::exists(file_)) chmod(file_.c_str(), fileMode);
    chmod(data_.c_str(), folderMode);
    // The unprivileged game reaches the folder through the test's own.
    chmod(dir.path().c_str(), 0755);
  }
  ~ReadOnlyStore() { chmod(data_.c_str(), 0755); }

  const std::string& data() const { return data_; }
  const std::string& file() const { return file_; }

 private:
  std::string data_, file_;
};

TEST(GameHost, AReadOnlyStorePlaysOnWhatIsSavedAndSaysOnceThatProgressWillNotBeSaved) {
  const struct {
    const char* name;
    const char* store;  // "saved", "damaged" or "none"
    mode_t folderMode, fileMode;
    int coins;  // in the report; 0: no coins key
    const char* says;
  } cases[] = {
      {"a read-only file", "saved", 0777, 0444, 4321, "prefs.db is read-only; going on with what it holds"},
      {"a read-only folder", "saved", 0555, 0644, 4321, "prefs.db is read-only; going on with what it holds"},
      {"a read-only folder with a damaged file", "damaged", 0555, 0644, 0,
       "prefs.db is read-only and damaged (preparing a statement: file is not a database); starting on defaults"},
      {"a read-only folder with no store yet", "none", 0555, 0644, 0,
       "prefs.db in a read-only folder; starting on defaults"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    const ReadOnlyStore store(dir, c.store, c.folderMode, c.fileMode);
    const std::string bytes = ReadBytes(store.file());
    const std::set<std::string> listing = Listing(store.data());
    fs::create_directory(dir.file("home"));
    chmod(dir.file("home").c_str(), 0777);
    LuLaunch launch{.env = {"HOME=" + dir.file("home")}, .unprivileged = true};

    const LuRun run = RunHeadless(store.data(), {"--run", "0:0", "--autopilot", "--seconds", "20"}, launch);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // One line, and nothing else on standard error.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(" progress will not be saved\n"), std::string::npos) << run.err;
    const json& prefs = run.report["prefs"];
    EXPECT_EQ(prefs.contains("STR_COINS") ? prefs["STR_COINS"].get<int>() : 0, c.coins);
    EXPECT_EQ(ReadBytes(store.file()), bytes);
    if (c.folderMode == 0555) {
      EXPECT_EQ(Listing(store.data()), listing);
    }
  }
}

TEST(GameHost, ASettingsFileThatIsAFolderIsLoggedAndIgnored) {
  TempDir dir;
  fs::create_directories(dir.path() / "settings.json");
  const LuRun run = RunHeadless(dir.path().string(), {"--seconds", "1"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "error: Settings: cannot read " + dir.file("settings.json") + " (it is a folder); ignored\n");
  EXPECT_TRUE(run.report.is_object());
}

TEST(GameHost, LogLinesStayOffTheStandardOutputThatCarriesTheReport) {
  VirtualDisplay display;
  TempDir dir;
  const LuLaunch launch{.env = {"DISPLAY=" + display.name(), "ALSOFT_DRIVERS=null"}};
  const LuRun run = RunLu({"--data-dir", dir.file("data"), "--run", "0:1", "--seconds", "1", "--report", "-",
                           "--log", dir.file("log.txt")},
                          launch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(run.report.is_object()) << run.out;
  // A window run shows its info lines on the console: here on standard error.
  EXPECT_NE(run.err.find("Render: "), std::string::npos) << run.err;
  // Debug lines are in the log only.
  EXPECT_NE(ReadBytes(dir.file("log.txt")).find("[D] Maro++LoadGame\n"), std::string::npos);
  EXPECT_EQ(run.err.find("Maro++"), std::string::npos) << run.err;
}

}  // namespace
