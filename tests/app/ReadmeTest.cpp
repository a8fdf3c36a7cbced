// The README as a newcomer reads it: every example command it gives runs as it says, every script
// it shows is one the game plays, and the key names it lists are the ones scripts accept. The
// examples are read from README.md itself, so a new one is covered by being written.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/InputScript.h"
#include "engine/input/Key.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = LU_SOURCE_DIR;

struct Readme {
  // Commands as written, each once: "./run ..." and "tools/NAME.sh", from code blocks and inline
  // code. "./test" is left out: it is the suite that runs these.
  std::vector<std::string> commands;
  // Fenced blocks marked "jsonl FILE": the script a command names as FILE.
  std::vector<std::pair<std::string, std::string>> scripts;
  // Inline code that is one script line ({"at": ...}).
  std::vector<std::string> scriptLines;
  // Every line, for the tests that look for a passage.
  std::vector<std::string> lines;
};

std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  const size_t last = text.find_last_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

bool IsCommand(const std::string& text) {
  return text == "./run" || text.starts_with("./run ") || (text.starts_with("tools/") && text.ends_with(".sh"));
}

// The inline code spans of a line of text.
std::vector<std::string> CodeSpans(const std::string& line) {
  std::vector<std::string> spans;
  for (size_t open = line.find('`'); open != std::string::npos;) {
    const size_t close = line.find('`', open + 1);
    if (close == std::string::npos) break;
    spans.push_back(line.substr(open + 1, close - open - 1));
    open = line.find('`', close + 1);
  }
  return spans;
}

void AddOnce(std::vector<std::string>& list, const std::string& item) {
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

Readme ReadReadme() {
  Readme readme;
  std::ifstream in(kSource / "README.md");
  std::optional<std::string> fence;  // the open block's info string
  std::string block;
  for (std::string line; std::getline(in, line);) {
    readme.lines.push_back(line);
    if (line.starts_with("```")) {
      if (!fence) {
        fence = Trimmed(line.substr(3));
        block.clear();
      } else {
        if (fence->starts_with("jsonl ")) readme.scripts.emplace_back(Trimmed(fence->substr(6)), block);
        fence.reset();
      }
      continue;
    }
    if (fence) {
      block += line + "\n";
      // A command line may end in a comment.
      const std::string command = Trimmed(line.substr(0, line.find(" #")));
      if (fence->empty() && IsCommand(command)) AddOnce(readme.commands, command);
      continue;
    }
    for (const std::string& span : CodeSpans(line)) {
      if (IsCommand(span)) AddOnce(readme.commands, span);
      if (span.starts_with("{\"at\"")) AddOnce(readme.scriptLines, span);
    }
  }
  return readme;
}

const Readme& TheReadme() {
  static const Readme readme = ReadReadme();
  return readme;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), {}};
}

bool Has(const std::vector<std::string>& args, const std::string& flag) {
  return std::find(args.begin(), args.end(), flag) != args.end();
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool IsPng(const fs::path& file) { return ReadBytes(file).starts_with("\x89PNG\r\n\x1a\n"); }

// A readable test name: the text's letters and digits, the rest as single underscores.
std::string NameOf(const std::string& text, size_t index) {
  std::string name = std::to_string(index) + "_";
  for (const char c : text) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      name += c;
    } else if (name.back() != '_') {
      name += '_';
    }
  }
  while (name.back() == '_') name.pop_back();
  return name;
}

template <class Param>
std::string TestName(const testing::TestParamInfo<Param>& info) {
  return NameOf(info.param, info.index);
}

// ./run ARGS runs build/lu ARGS (./run itself would build first) in a folder of its own, with a
// data folder of its own, where the README's scripts lie under their names. A window run gets a
// display of its own and is bounded in time; so is a headless one that names no end.
void RunGameCommand(std::vector<std::string> args) {
  TempDir work;
  for (const auto& [name, text] : TheReadme().scripts) work.Write(name, text);
  const bool window = !Has(args, "--headless");
  if (!Has(args, "--data-dir")) args.insert(args.end(), {"--data-dir", work.file("data")});
  if (!Has(args, "--seconds")) args.insert(args.end(), {"--seconds", window ? "2" : "60"});
  LuLaunch launch{.workDir = work.path().string()};
  std::optional<VirtualDisplay> display;
  if (window) {
    display.emplace();
    launch.env = {"DISPLAY=" + display->name(), "ALSOFT_DRIVERS=null"};
  }

  const LuRun run = RunLu(args, launch);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  for (size_t i = 0; i + 1 < args.size(); ++i) {
    if (args[i] == "--report" && args[i + 1] == "-") {
      EXPECT_TRUE(run.report.is_object()) << run.out;
    }
    if (args[i] == "--screenshot") {
      const fs::path picture = work.path() / args[i + 1].substr(args[i + 1].find(':') + 1);
      EXPECT_TRUE(IsPng(picture)) << picture;
    }
  }
}

// tools/NAME.sh runs with the game of this build; screenshots.sh writes into a folder of its own,
// where every picture the README shows must appear.
void RunToolCommand(const std::string& tool) {
  TempDir out;
  const LuRun run = RunProgram("/bin/bash", {(kSource / tool).string(), out.path().string()},
                               {.env = {"LU=" + LuBinary()}});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  if (tool != "tools/screenshots.sh") return;
  const std::string shown = "](docs/screenshots/";
  for (const std::string& line : TheReadme().lines) {
    for (size_t at = line.find(shown); at != std::string::npos; at = line.find(shown, at + 1)) {
      const size_t start = at + shown.size();
      const std::string picture = line.substr(start, line.find(')', start) - start);
      EXPECT_TRUE(IsPng(out.path() / picture)) << picture;
    }
  }
}

class ReadmeCommand : public testing::TestWithParam<std::string> {};

TEST_P(ReadmeCommand, RunsAsTheReadmeSays) {
  const std::vector<std::string> words = Words(GetParam());
  if (words[0] == "./run") {
    RunGameCommand({words.begin() + 1, words.end()});
  } else {
    ASSERT_EQ(words.size(), 1u) << "tools are run here with no arguments of their own";
    RunToolCommand(words[0]);
  }
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeCommand, testing::ValuesIn(TheReadme().commands), TestName<std::string>);

class ReadmeScriptLine : public testing::TestWithParam<std::string> {};

TEST_P(ReadmeScriptLine, PlaysInTheGarageWhereTheGameStarts) {
  TempDir work;
  std::string error;
  const std::optional<InputScript> script = InputScript::Parse(GetParam(), "README", error);
  ASSERT_TRUE(script) << error;
  const double at = nlohmann::json::parse(GetParam())["at"].get<double>();
  const LuRun run = RunHeadless(work.file("data"), {"--script", work.Write("line.jsonl", GetParam() + "\n"),
                                                    "--seconds", std::to_string(at + 1)});
  EXPECT_EQ(run.exitCode, 0) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Readme, ReadmeScriptLine, testing::ValuesIn(TheReadme().scriptLines),
                         TestName<std::string>);

TEST(Readme, EveryScriptItShowsIsOneTheGameReads) {
  for (const auto& [name, text] : TheReadme().scripts) {
    SCOPED_TRACE(name);
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, name, error)) << error;
  }
}

// The key names listed after `intro`, with "`A` to `Z`", "`F1` to `F12`" read as ranges.
std::set<std::string> ListedKeys(const std::string& intro) {
  std::string passage;
  for (const std::string& line : TheReadme().lines) {
    if (!passage.empty() && line.empty()) break;
    if (!passage.empty() || line.starts_with(intro)) passage += line + " ";
  }
  std::set<std::string> keys;
  std::string previous;
  for (size_t open = passage.find('`'); open != std::string::npos;) {
    const size_t close = passage.find('`', open + 1);
    const std::string key = passage.substr(open + 1, close - open - 1);
    const bool range = !previous.empty() && passage.substr(open - 4, 4) == " to ";
    if (range) {
      const size_t digits = key.find_first_of("0123456789");
      if (digits == std::string::npos) {  // letters
        for (char c = previous[0]; c <= key[0]; ++c) keys.insert(std::string(1, c));
      } else {
        const std::string stem = key.substr(0, digits);
        for (int n = std::stoi(previous.substr(digits)); n <= std::stoi(key.substr(digits)); ++n)
          keys.insert(stem + std::to_string(n));
      }
    }
    keys.insert(key);
    previous = key;
    open = passage.find('`', close + 1);
  }
  return keys;
}

TEST(Readme, ListsEveryKeyNameScriptsAcceptAndNoOther) {
  std::set<std::string> accepted;
  for (int i = 0; i < engine::kKeyCount; ++i) accepted.insert(std::string(engine::KeyName(static_cast<engine::Key>(i))));
  EXPECT_EQ(ListedKeys("Scripts (below) name keys"), accepted);
}

}  // namespace
