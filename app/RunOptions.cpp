/*
 * Turns the command line into RunOptions and checks it in two stages. Parse walks the arguments
 * once, converts each value as it comes, then tests the flags against each other and sorts the
 * screenshots. CheckOutputs is a separate call, since it looks at the file system and not at the
 * text. Both stop at the first problem and leave its message in `error`; an empty file name stands
 * for a flag that was not given.
 */
#include "app/RunOptions.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Text.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Settings.h"

namespace {

// `out` is written only for a valid number, here and in the two parsers below, so a failed parse
// leaves the caller's value alone.
bool ParseSeconds(const std::string& text, double& out) {
  const std::optional<double> seconds = engine::Settings::ParseSeconds(text, 0.0, std::numeric_limits<double>::max());
  if (seconds) out = *seconds;
  return seconds.has_value();
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  const std::optional<uint64_t> seed = engine::ParseNumber<uint64_t>(text);
  if (seed) out = *seed;
  return seed.has_value();
}

// "MAP:MODE": two non-negative integers, the mode 0 to 3.
bool ParseRun(const std::string& text, RunOptions::DirectRun& out) {
  const size_t colon = text.find(':');
  if (colon == std::string::npos) return false;
  const std::optional<int> map = engine::ParseNumber<int>(std::string_view(text).substr(0, colon));
  const std::optional<int> mode = engine::ParseNumber<int>(std::string_view(text).substr(colon + 1));
  // "1:2" gives map 1 in mode 2. The map has no upper bound here, only the mode has.
  if (!map || *map < 0 || !mode || *mode < 0 || *mode > 3) return false;
  out.map = *map;
  out.mode = *mode;
  return true;
}

bool EndsInPng(const std::string& file) {
  if (file.size() < 4) return false;
  std::string suffix = file.substr(file.size() - 4);
  // tolower is undefined for negative values, which a plain char can hold for bytes outside ASCII,
  // hence the cast. "A.PNG" passes as well as "a.png".
  for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return suffix == ".png";
}

// The flags, each checked once the whole command line is read.
bool CheckTogether(const RunOptions& o, std::string& error) {
  // Each comparison adds 0 or 1, so the sum is the number of outputs sent to "-".
  const int onStandardOutput = (o.reportFile == "-") + (o.logFile == "-") + (o.eventsFile == "-");
  if (onStandardOutput > 1) {
    error = "only one of --report, --log and --events can write to standard output (\"-\")";
    return false;
  }
  if (!o.replayFile.empty() && (o.run || o.autopilot || !o.scriptFile.empty())) {
    error = "--replay plays the recorded player alone: it cannot go with --run, --autopilot or --script";
    return false;
  }
  for (const RunOptions::Screenshot& shot : o.screenshots) {
    // A picture exactly at the end is allowed: with --seconds 10, a time of 10 passes and 10.5
    // does not. It is tested here because --seconds may come after --screenshot.
    if (o.seconds && shot.at > *o.seconds) {
      error = "--screenshot at " + SecondsText(shot.at) + " is past the end of the run at " +
              SecondsText(*o.seconds) + " (--seconds)";
      return false;
    }
  }
  return true;
}

// Tests the folder first, then whether the path is itself a folder, then whether it can be
// written. An existing file is tested for writing itself, a new one through its folder. Nothing is
// created or opened here.
bool CheckOutput(const char* flag, const std::string& file, std::string& error) {
  namespace fs = std::filesystem;
  if (file.empty() || file == "-") return true;
  const fs::path path(file);
  // A bare name such as "out.json" has no parent path, so the current folder stands in for it.
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  // The error codes are dropped, so a folder that cannot be examined is reported as one that does
  // not exist.
  std::error_code ignored;
  if (!fs::is_directory(folder, ignored)) {
    error = std::string(flag) + ": the folder \"" + folder.string() + "\" does not exist";
  } else if (fs::is_directory(path, ignored)) {
    error = std::string(flag) + ": \"" + file + "\" is a folder";
  } else if (engine::AppFolders::IsReadOnly(fs::exists(path, ignored) ? file : folder.string())) {
    error = std::string(flag) + ": cannot write \"" + file + "\"";
  } else {
    return true;
  }
  return false;
}

}  // namespace

// %g keeps six significant digits and drops trailing zeros: 12.5 gives "12.5 s", 1234567 gives
// "1.23457e+06 s". Either way the text fits the buffer.
std::string SecondsText(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%g s", seconds);
  return text;
}

// Written by hand, apart from the flags that Parse compares, so a new flag must be added in both
// places.
const char* RunOptions::Usage() {
  return "usage: lu [options]\n"
         "  --headless            run with no window and no sound on a simulated clock\n"
         "  --data-dir DIR        the installation's data folder (default $XDG_DATA_HOME/torvane/lu)\n"
         "  --seed N              seed of the random source\n"
         "  --set KEY=VALUE       override a setting (repeatable)\n"
         "  --seconds S           stop after S seconds of simulated (headless) or real time\n"
         "  --script FILE         timed player actions, one JSON object a line\n"
         "  --report FILE|-       write the state at exit as one JSON object (-: standard output)\n"
         "  --log FILE|-          write every log line\n"
         "  --events FILE|-       write every analytics event name sent, one a line\n"
         "  --screenshot AT:FILE.png\n"
         "                        write what the player sees at AT seconds (repeatable)\n"
         "  --run MAP:MODE        start a run on map MAP (0 or 1) in mode MODE (0 one-way, 1 two-way,\n"
         "                        2 timed, 3 free drive) at once\n"
         "  --autopilot           a built-in driver plays the runs through the player's controls\n"
         "  --replay FILE         play a recorded run back (a file of the data folder's replays/)\n"
         "  --help                show this text\n";
}

// A flag given twice keeps its last value, except --set and --screenshot, which add up. --help
// does not end the loop, so a bad flag after it still fails.
std::optional<RunOptions> RunOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Steps `i` past the value so that the loop does not take it for a flag. The next argument is
    // taken whatever it looks like: "--log --headless" names a log file "--headless".
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--help" || flag == "-h") {
      o.help = true;
    } else if (flag == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
      if (o.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (flag == "--seed") {
      uint64_t seed = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseSeed(v, seed)) {
        error = "--seed needs a non-negative integer, not \"" + v + "\"";
        return std::nullopt;
      }
      // Kept as an optional, so that a seed of 0 differs from no seed; --seconds works the same
      // way.
      o.seed = seed;
    } else if (flag == "--set") {
      if (!value(v)) return std::nullopt;
      const size_t eq = v.find('=');
      // The first "=" splits, so "a=b=c" sets a to "b=c" and "a=" sets an empty value. An empty
      // key is refused.
      if (eq == std::string::npos || eq == 0) {
        error = "--set needs KEY=VALUE, not \"" + v + "\"";
        return std::nullopt;
      }
      o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (flag == "--seconds") {
      double s = 0;
      if (!value(v)) return std::nullopt;
      if (!ParseSeconds(v, s)) {
        error = "--seconds needs a non-negative number, not \"" + v + "\"";
        return std::nullopt;
      }
      o.seconds = s;
    } else if (flag == "--script") {
      if (!value(o.scriptFile)) return std::nullopt;
    } else if (flag == "--report") {
      if (!value(o.reportFile)) return std::nullopt;
    } else if (flag == "--log") {
      if (!value(o.logFile)) return std::nullopt;
    } else if (flag == "--events") {
      if (!value(o.eventsFile)) return std::nullopt;
    } else if (flag == "--run") {
      RunOptions::DirectRun run;
      if (!value(v)) return std::nullopt;
      if (!ParseRun(v, run)) {
        error = "--run needs MAP:MODE with a mode from 0 to 3, not \"" + v + "\"";
        return std::nullopt;
      }
      o.run = run;
    } else if (flag == "--autopilot") {
      o.autopilot = true;
    } else if (flag == "--replay") {
      if (!value(o.replayFile)) return std::nullopt;
      // CheckTogether reads an empty name as no replay, so an empty value must stop here.
      if (o.replayFile.empty()) {
        error = "--replay needs a file";
        return std::nullopt;
      }
    } else if (flag == "--screenshot") {
      if (!value(v)) return std::nullopt;
      const size_t colon = v.find(':');
      Screenshot shot;
      // The time holds no colon, so the first one splits and the file name may hold more:
      // "2.5:a:b.png" gives 2.5 and "a:b.png". The last test refuses an empty name.
      if (colon == std::string::npos || !ParseSeconds(v.substr(0, colon), shot.at) || colon + 1 == v.size()) {
        error = "--screenshot needs AT:FILE.png, not \"" + v + "\"";
        return std::nullopt;
      }
      shot.file = v.substr(colon + 1);
      if (!EndsInPng(shot.file)) {
        error = "--screenshot writes PNG pictures: \"" + shot.file + "\" does not end in .png";
        return std::nullopt;
      }
      o.screenshots.push_back(std::move(shot));
    } else {
      error = "unknown option \"" + flag + "\"";
      return std::nullopt;
    }
  }
  // Has to wait for the whole loop, since flags may come in any order.
  if (!CheckTogether(o, error)) return std::nullopt;
  // A stable sort keeps pictures of the same time in command-line order.
  std::stable_sort(o.screenshots.begin(), o.screenshots.end(),
                   [](const Screenshot& a, const Screenshot& b) { return a.at < b.at; });
  return o;
}

// Covers only files that are written; the script and the replay are inputs and are not looked at
// here.
bool RunOptions::CheckOutputs(std::string& error) const {
  if (!CheckOutput("--report", reportFile, error) || !CheckOutput("--log", logFile, error) ||
      !CheckOutput("--events", eventsFile, error))
    return false;
  for (const Screenshot& shot : screenshots) {
    if (!CheckOutput("--screenshot", shot.file, error)) return false;
  }
  return true;
}
