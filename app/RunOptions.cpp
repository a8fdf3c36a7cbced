#include "app/RunOptions.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool ParseSeconds(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0;
}

bool ParseSeed(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* RunOptions::Usage() {
  return "usage: lu [options]\n"
         "  --headless            run with no window and no sound on a simulated clock\n"
         "  --data-dir DIR        the installation's data folder (default $XDG_DATA_HOME/torvane/lu)\n"
         "  --seed N              seed of the random source\n"
         "  --set KEY=VALUE       override a setting (repeatable)\n"
         "  --seconds S           stop after S seconds of simulated (headless) or real time\n"
         "  --script FILE         timed player actions, one JSON object a line\n"
         "  --report FILE|-       write the state at exit as one JSON object\n"
         "  --log FILE            write every log line\n"
         "  --events FILE         write every analytics event name sent, one a line\n"
         "  --help                show this text\n";
}

std::optional<RunOptions> RunOptions::Parse(const std::vector<std::string>& args, std::string& error) {
  RunOptions o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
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
      o.seed = seed;
    } else if (flag == "--set") {
      if (!value(v)) return std::nullopt;
      const size_t eq = v.find('=');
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
    } else {
      error = "unknown option \"" + flag + "\"";
      return std::nullopt;
    }
  }
  return o;
}
