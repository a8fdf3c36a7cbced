#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

// What a script's device actions reach: the host wires these to the input layer.
struct ScriptDevices {
  std::function<void(engine::Vector3)> tilt;
  std::function<void(const std::string& key, bool down)> key;
  std::function<void(int phase, engine::Vector2 position)> pointer;  // 0 down, 1 move, 2 up
  std::function<void(int width, int height)> screen;
  std::function<bool(const std::string& key)> knowsKey;
  std::function<void()> quit;
};

// Timed player actions, one JSON object a line: {"at": 2.5, "tap": "btnPlay"}. Actions: tap, press,
// release (a control by name), select (a control and an "index"), click ([x, y]: the mouse pressed
// and let go there, in screen pixels from the lower left), tilt ([x, y, z]),
// drag ({"from": [x, y], "to": [x, y], "seconds": s}), key (a key name, with "down": true/false to
// hold or let go, else pressed for one frame), screen ([w, h]), quit. Lines may be blank or start
// with "#". Lines run in file order, so "at" never goes back.
//
// A script is streamed: every line is checked once when it is opened, then read again as the run
// reaches it, so a long script costs no memory.
class InputScript {
 public:
  static constexpr size_t kMaxLineBytes = 64 * 1024;

  // Opens a regular file (one that can be read twice) and checks every line; on failure returns
  // nullopt with the reason, naming the file and the line.
  static std::optional<InputScript> Open(const std::string& file, std::string& error);
  // The same over a text in memory, named `source` in messages.
  static std::optional<InputScript> Parse(const std::string& text, const std::string& source,
                                          std::string& error);

  // Carries out every action due at `now` (seconds since start). Returns false, with the reason,
  // when an action cannot be carried out (for example no visible control has its name) or the
  // file no longer reads as it did when it was opened.
  bool RunDue(double now, const ScriptDevices& devices, std::string& error);
  bool finished() const { return !next_ && drags_.empty() && keyUps_.empty(); }

 private:
  struct Action {
    enum class Kind { Tap, Press, Release, Select, Click, Tilt, Drag, Key, Screen, Quit };
    double at = 0;
    int line = 0;
    Kind kind = Kind::Quit;
    std::string name;
    int index = 0;
    bool down = false;
    bool hold = false;  // key with an explicit "down"
    engine::Vector3 vector;
    engine::Vector2 from, to;
    double seconds = 0;
  };
  struct ActionSyntax;
  struct ActiveDrag {
    engine::Vector2 from, to;
    double start = 0, seconds = 0;
  };

  InputScript(std::unique_ptr<std::istream> in, std::string source);
  // Reads every line from the start, checking each, then goes back to the first action.
  bool Check(std::string& error);
  // Reads on to the next action into next_ (empty at the end); false, with the reason, for a
  // line that is not an action or a file that cannot be read.
  bool ReadNext(std::string& error);
  // One line as an action; false with the reason.
  static bool ParseLine(std::string_view text, Action& action, std::string& why);
  bool Run(const Action& action, double now, const ScriptDevices& devices, std::string& error);

  std::unique_ptr<std::istream> in_;
  std::string source_;
  std::vector<char> buffer_;
  int line_ = 0;
  std::optional<Action> next_;
  std::vector<ActiveDrag> drags_;
  std::vector<std::string> keyUps_;
};
