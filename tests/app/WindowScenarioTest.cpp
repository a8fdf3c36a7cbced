// The real window, played as a person plays it: the game runs on a display of its own (Xvfb) and
// hears the pointer and the keys the X server gives it (xdotool), while the test looks at what the
// window shows (xwd). Where each control is comes from the layout: a headless run of the same
// steps reports each screen's buttons with their rectangles, and draws the picture the window must
// come to show before the next step.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stb_image_write.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/DecodedImage.h"
#include "tests/support/LuProcess.h"
#include "tests/support/TempDir.h"
#include "tests/support/VirtualDisplay.h"
#include "tests/support/WindowDriver.h"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A rectangle of the window in pixels from its lower left, as the report gives it.
struct Box {
  int x = 0, y = 0, width = 0, height = 0;

  Box Grown(int by) const { return {x - by, y - by, width + 2 * by, height + 2 * by}; }
  bool Contains(int px, int py) const { return px >= x && px < x + width && py >= y && py < y + height; }
};

std::string Read(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

engine::DecodedImage LoadPng(const std::string& file) {
  const std::string bytes = Read(file);
  return engine::DecodedImage::Decode(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

// Kept beside the test's output when a wait fails, to see what the window showed instead.
void SavePng(const engine::DecodedImage& image, const std::string& file) {
  stbi_flip_vertically_on_write(1);
  stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4);
}

const uint8_t* Pixel(const engine::DecodedImage& image, int x, int y) {
  return &image.rgba[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
}

// The share of the box's pixels whose channels all lie within `tolerance` of the other picture's.
double Alike(const engine::DecodedImage& a, const engine::DecodedImage& b, const Box& box, int tolerance) {
  long alike = 0, all = 0;
  for (int y = std::max(box.y, 0); y < std::min(box.y + box.height, a.height); ++y) {
    for (int x = std::max(box.x, 0); x < std::min(box.x + box.width, a.width); ++x) {
      const uint8_t* p = Pixel(a, x, y);
      const uint8_t* q = Pixel(b, x, y);
      ++all;
      alike += std::abs(p[0] - q[0]) <= tolerance && std::abs(p[1] - q[1]) <= tolerance &&
               std::abs(p[2] - q[2]) <= tolerance;
    }
  }
  return all ? static_cast<double>(alike) / static_cast<double>(all) : 1.0;
}

// The share of the picture that differs at all from the other, the box left out.
double Changed(const engine::DecodedImage& a, const engine::DecodedImage& b, const Box& leftOut = {}) {
  long changed = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      changed += !leftOut.Contains(x, y) && std::memcmp(Pixel(a, x, y), Pixel(b, x, y), 3) != 0;
    }
  }
  return static_cast<double>(changed) / (static_cast<double>(a.width) * a.height);
}

Box BoxOf(const json& button) {
  const json& r = button["rect"];
  return {r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
}

// The rectangle of a button some shown screen of the layout (the report's "ui") has.
Box ButtonBox(const json& layout, const std::string& name) {
  for (const auto& [view, screen] : layout.items()) {
    if (screen["buttons"].contains(name)) return BoxOf(screen["buttons"][name]);
  }
  ADD_FAILURE() << "no screen shows " << name << ": " << layout.dump();
  return {};
}

// What the player does on a screen: click a control, or press a key (named for X in the window and
// for the engine in a script).
struct Action {
  std::string control, xKey, scriptKey;

  static Action Click(std::string control) { return {std::move(control), "", ""}; }
  static Action Key(std::string xKey, std::string scriptKey) { return {"", std::move(xKey), std::move(scriptKey)}; }

  std::string ScriptLine(double at) const {
    if (!control.empty()) return json{{"at", at}, {"tap", control}}.dump() + "\n";
    return json{{"at", at}, {"key", scriptKey}}.dump() + "\n";
  }
  void Play(const WindowDriver& window, const json& layout, int windowHeight) const {
    if (control.empty()) {
      window.PressKey(xKey);
      return;
    }
    const Box box = ButtonBox(layout, control);
    window.Click(box.x + box.width / 2, windowHeight - (box.y + box.height / 2));
  }
};

// What the window must come to show: the screen the headless run showed at the same step, its
// layout and picture.
struct Reference {
  json layout;
  engine::DecodedImage picture;
  // Around every button, its focus ring or highlight included: the 3D view shows through the rest
  // and moves on in the window as it does not in the picture.
  std::vector<Box> boxes;

  bool ShownIn(const engine::DecodedImage& shown) const {
    if (shown.width != picture.width || shown.height != picture.height) return false;
    return std::all_of(boxes.begin(), boxes.end(), [&](const Box& b) { return Alike(shown, picture, b, 64) >= 0.8; });
  }
};

// One screen of the play-through and what the player does on it.
struct Stage {
  const char* what;
  Action action;
  // How long the action takes to bring the next screen to rest (loads, the countdown, panels).
  double settles = 0.5;
  // What the test looks for in the window once the screen shows, before acting.
  std::function<void(const WindowDriver&, const engine::DecodedImage& shown, const Reference&)> check = {};
};

// Waits until the file holds `text`, woken by each write to it; false after `seconds`.
bool WaitForText(const std::string& file, const std::string& text, double seconds) {
  const int changes = inotify_init1(IN_CLOEXEC);
  inotify_add_watch(changes, file.c_str(), IN_MODIFY);
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  bool found = false;
  while (!(found = Read(file).find(text) != std::string::npos) && Clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd wake{changes, POLLIN, 0};
    if (poll(&wake, 1, static_cast<int>(left.count()) + 1) > 0) {
      char drained[4096];
      [[maybe_unused]] const ssize_t n = read(changes, drained, sizeof drained);
    }
  }
  close(changes);
  return found;
}

// Captures the window until `done` holds for a capture, or for `seconds`: that capture, or none
// (and the last one in `last`).
std::optional<engine::DecodedImage> CaptureUntil(const WindowDriver& window, double seconds,
                                                 const std::function<bool(const engine::DecodedImage&)>& done,
                                                 engine::DecodedImage* last = nullptr) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  do {
    engine::DecodedImage shown = window.Capture();
    if (done(shown)) return shown;
    if (last) *last = std::move(shown);
  } while (Clock::now() < deadline);
  return std::nullopt;
}

// The game in a window on the display, run beside the test, which plays it meanwhile. Ended by
// the player; stopped with SIGTERM when the test gives up first.
class WindowGame {
 public:
  WindowGame(const VirtualDisplay& display, std::vector<std::string> args) {
    std::promise<pid_t> started;
    pid_ = started.get_future().share();
    thread_ =
        std::thread([this, args = std::move(args), display = display.name(), started = std::move(started)]() mutable {
          run_ = RunLu(args, {.env = {"DISPLAY=" + display, "ALSOFT_DRIVERS=null"},
                              .started = [&](pid_t child) {
                                // Taken before the child is reaped: after that its number may name
                                // another process, the descriptor never does.
                                process_ = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
                                started.set_value(child);
                              }});
        });
  }
  ~WindowGame() {
    if (thread_.joinable()) {
      pid_.wait();
      if (process_ >= 0) syscall(SYS_pidfd_send_signal, process_, SIGTERM, nullptr, 0);
      thread_.join();
    }
    if (process_ >= 0) close(process_);
  }
  pid_t pid() const { return pid_.get(); }
  // Waits for the game to end by itself.
  const LuRun& Finish() {
    thread_.join();
    return run_;
  }

 private:
  std::shared_future<pid_t> pid_;
  int process_ = -1;
  std::thread thread_;
  LuRun run_;
};

// The road moves under the car: the run goes on (once its countdown is over).
void Runs(const WindowDriver& window, const engine::DecodedImage& shown, const Reference&) {
  EXPECT_TRUE(CaptureUntil(window, 8.0, [&](const engine::DecodedImage& now) { return Changed(now, shown) > 0.05; }))
      << "the road stood still";
}

// Pointing at quit lights it up (resume, which has the focus, is lit already): frames go on being
// drawn, and nothing else on the screen moves.
void StandsStill(const WindowDriver& window, const engine::DecodedImage& shown, const Reference& screen) {
  const Box quit = ButtonBox(screen.layout, "btnShowQuit");
  window.MovePointer(quit.x + quit.width / 2, shown.height - (quit.y + quit.height / 2));
  const auto lit =
      CaptureUntil(window, 5.0, [&](const engine::DecodedImage& now) { return Alike(now, shown, quit, 0) < 0.5; });
  ASSERT_TRUE(lit) << "the button under the pointer never lit up";
  EXPECT_LT(Changed(*lit, shown, quit), 0.001) << "the paused run moved";
}

// The highlight moves round the mode clicked.
void RingsTheMode(const WindowDriver& window, const engine::DecodedImage&, const Reference& screen) {
  const Box card = ButtonBox(screen.layout, "btnType1");
  const Box ring = card.Grown(12);
  const auto ringed = CaptureUntil(window, 5.0, [&](const engine::DecodedImage& now) {
    // Only the band round the card: the card itself looks the same chosen or not.
    for (const Box& side : {Box{ring.x, ring.y, ring.width, 12}, Box{ring.x, card.y + card.height, ring.width, 12},
                            Box{ring.x, card.y, 12, card.height}, Box{card.x + card.width, card.y, 12, card.height}}) {
      if (Alike(now, screen.picture, side, 24) < 0.95) return false;
    }
    return true;
  });
  EXPECT_TRUE(ringed) << "the chosen mode wears no highlight";
}

TEST(WindowScenario, APlayerClicksAndKeysFromTheMenuThroughARunAndItsPauseBackToTheGarage) {
  TempDir dir;
  // The analytics events the window's game sends, a line each as they go.
  const std::string events = dir.file("events.txt");
  // The way out shows the network's advertisement once one has loaded, else the studio's own panel
  // with a game picked at random; the player here leaves once the network's has loaded, as the
  // headless run of the same steps, slower, always does.
  const auto advertisementLoaded = [&events](const WindowDriver&, const engine::DecodedImage&, const Reference&) {
    EXPECT_TRUE(WaitForText(events, "AD_Interstitial_OnAdLoaded", 10.0)) << "no advertisement loaded";
  };
  const Stage stages[] = {
      {"the first start's question about personalised ads", Action::Key("Return", "Return")},
      {"the menu", Action::Click("btnPlay")},
      {"the garage, offering the day's reward", Action::Click("btnSignClose")},
      {"the garage", Action::Click("btnNext")},
      {"the roads", Action::Click("btnNext")},
      {"the modes", Action::Click("btnType1")},
      {"two-way traffic chosen", Action::Click("btnPlay"), 4.0, RingsTheMode},  // the first run loads at once
      {"the run", Action::Click("btnPause"), 0.5, Runs},
      {"the pause screen", Action::Click("btnResume"), 0.5, StandsStill},
      {"the run resumed", Action::Key("Escape", "Escape"), 0.5, Runs},
      // The garage loads behind the advertisement.
      {"the pause screen, opened by the key", Action::Click("btnShowQuit"), 2.5, advertisementLoaded},
      {"an advertisement on the way out", Action::Key("Escape", "Escape")},
      {"back in the garage, the reward still offered", Action::Key("Escape", "Escape")},
      {"the garage again", Action::Key("Escape", "Escape")},
      {"the menu again", Action::Key("Escape", "Escape")},
      {"asked whether to quit", Action::Key("Return", "Return")},
  };
  constexpr size_t kStages = std::size(stages);

  // The headless run of the same steps: each screen's layout from a run that ends on it, and all
  // the pictures from one run that draws only those frames. Both runs act as the window's player
  // does, each step on a screen at rest.
  std::vector<Reference> references(kStages);
  std::vector<std::string> pictureArgs;
  std::string script;
  double at = 1.0;
  for (size_t i = 0; i < kStages; ++i) {
    SCOPED_TRACE(stages[i].what);
    const std::string end = std::to_string(at - 0.05);
    const LuRun layout = RunHeadless(dir.file("layout" + std::to_string(i)),
                                     {"--script", dir.Write("steps.jsonl", script), "--seconds", end});
    ASSERT_EQ(layout.exitCode, 0) << layout.err;
    references[i].layout = layout.report["ui"];
    for (const auto& [view, screen] : references[i].layout.items()) {
      for (const auto& [name, button] : screen["buttons"].items())
        references[i].boxes.push_back(BoxOf(button).Grown(10));
    }
    pictureArgs.insert(pictureArgs.end(),
                       {"--screenshot", end + ":" + dir.file("screen" + std::to_string(i) + ".png")});
    script += stages[i].action.ScriptLine(at);
    at += stages[i].settles;
  }
  pictureArgs.insert(pictureArgs.end(),
                     {"--script", dir.Write("steps.jsonl", script), "--seconds", std::to_string(at)});
  const LuRun pictures = RunHeadless(dir.file("pictures"), pictureArgs);
  ASSERT_EQ(pictures.exitCode, 0) << pictures.err;
  for (size_t i = 0; i < kStages; ++i) references[i].picture = LoadPng(dir.file("screen" + std::to_string(i) + ".png"));

  // The window, played. The seed of the headless runs gives the garage the same city behind it.
  // The play-through takes some ten seconds of real time, several times that in a sanitizer build
  // on a busy machine; the game's own limit ends one that would never end.
  constexpr double kGameSeconds = 120.0;
  VirtualDisplay display;
  WindowGame game(display, {"--data-dir", dir.file("data"), "--seed", "1", "--seconds", std::to_string(kGameSeconds),
                            "--report", "-", "--log", dir.file("log.txt"), "--events", events});
  const WindowDriver window(display.name(), game.pid(), 10.0);
  for (size_t i = 0; i < kStages; ++i) {
    const Stage& stage = stages[i];
    SCOPED_TRACE(stage.what);
    engine::DecodedImage last;
    const auto shown = CaptureUntil(
        window, 10.0, [&](const engine::DecodedImage& now) { return references[i].ShownIn(now); }, &last);
    if (!shown) {
      const std::string name = "window-scenario-" + std::to_string(i);
      SavePng(last, name + "-shown.png");
      SavePng(references[i].picture, name + "-expected.png");
      FAIL() << "the window never showed the screen; see " << name << "-shown.png and -expected.png";
    }
    if (stage.check) stage.check(window, *shown, references[i]);
    if (HasFatalFailure()) return;
    stage.action.Play(window, references[i].layout, shown->height);
  }

  // Enter on the quit dialog ended the game, which wrote its report.
  const LuRun& run = game.Finish();
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const json& r = run.report;
  EXPECT_EQ(r["scene"], "Garage");
  EXPECT_LT(r["realTime"].get<double>(), kGameSeconds) << "the player quit before the time ran out";
  EXPECT_EQ(r["timeScale"], 1.0);
  EXPECT_EQ(r["maps"][0]["type"], 1) << "the mode clicked";
  EXPECT_EQ(r["prefs"]["isPlayedGameStr"], 1);
  EXPECT_GT(r["run"]["distance"].get<double>(), 0.0) << "the run drove";
  EXPECT_EQ(r["profile"]["coins"], 1000) << "a run left from the pause pays nothing";
  const std::string log = Read(dir.file("log.txt"));
  for (const char* line : {"Maro++LoadGame", "Maro++ExitMenu", "Maro++ExitGame"}) {
    EXPECT_NE(log.find(line), std::string::npos) << line;
  }
}

}  // namespace
