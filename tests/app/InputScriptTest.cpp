/*
 * Feeds script text to InputScript and checks both halves of its work: parsing, which refuses
 * malformed lines with the file and line, and RunDue, which performs the actions whose time has
 * come. Control actions reach callbacks registered by name in ControlDirectory, while tilt,
 * pointer and key actions go through the functions in ScriptDevices; the tests record what
 * arrives. Time is whatever is passed to RunDue, so no test waits. ControlDirectory is shared
 * between tests, so a test that registers a control also unregisters it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/InputScript.h"
#include "engine/ui/ControlDirectory.h"

namespace {

// Fixes the script's name, which is why each expected error begins with "s.jsonl:" and a line
// number.
std::optional<InputScript> Parse(const std::string& text, std::string& error) {
  return InputScript::Parse(text, "s.jsonl", error);
}

TEST(InputScript, RejectsMalformedLinesWithFileAndLine) {
  const struct {
    std::string text;
    const char* reason;
  } cases[] = {
      {"{\"at\": 1, \"tap\": \"btnPlay\"}\nnot json", "s.jsonl:2: not a JSON object"},
      {"{\"tap\": \"btnPlay\"}", "s.jsonl:1: \"at\" must be a non-negative number of seconds"},
      {"{\"at\": -1, \"quit\": true}", "s.jsonl:1: \"at\" must be a non-negative number of seconds"},
      {"{\"at\": 1}", "s.jsonl:1: needs exactly one action: tap, press, release, select, click, tilt, drag, key, screen or quit"},
      {"{\"at\": 1, \"tap\": \"a\", \"press\": \"b\"}", "s.jsonl:1: needs exactly one action: tap, press, release, select, click, tilt, drag, key, screen or quit"},
      {"{\"at\": 1, \"tilt\": [1, 2]}", "s.jsonl:1: \"tilt\" needs [x, y, z]"},
      {"{\"at\": 1, \"select\": \"dropCamera\"}", "s.jsonl:1: \"select\" needs an integer \"index\""},
      {"{\"at\": 1, \"screen\": [0, 600]}", "s.jsonl:1: \"screen\" needs [width, height]"},
      {"{\"at\": 1, \"press\": \"\"}", "s.jsonl:1: \"press\" needs a control name"},
      {"{\"at\": 1, \"click\": [640]}", "s.jsonl:1: \"click\" needs [x, y]"},
      {"{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [9, 0], \"seconds\": \"2\"}}",
       "s.jsonl:1: \"drag\" seconds must be a number"},
      {"{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [9, 0], \"seconds\": -1}}",
       "s.jsonl:1: \"drag\" seconds must not be negative"},
      {"{\"at\": 1, \"drag\": {\"from\": [0, 0]}}",
       "s.jsonl:1: \"drag\" needs {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}"},
      {"{\"at\": 1, \"key\": \"A\", \"down\": 1}", "s.jsonl:1: \"down\" must be true or false"},
      {"{\"at\": 3, \"quit\": true}\n# later\n{\"at\": 2.5, \"quit\": true}",
       "s.jsonl:3: \"at\" goes back in time (2.5 after 3.0); lines run in file order"},
      {"{\"at\": 1, \"quit\": true}\n{\"at\": 1, \"tap\": \"" + std::string(InputScript::kMaxLineBytes, 'x') + "\"}",
       "s.jsonl:2: longer than 65536 bytes"},
  };
  for (const auto& c : cases) {
    // The text is cut to 80 characters because the last case holds a line of more than 65536
    // bytes.
    SCOPED_TRACE(c.text.substr(0, 80));
    std::string error;
    EXPECT_FALSE(Parse(c.text, error));
    EXPECT_EQ(error, c.reason);
  }
}

// An action is due once the time passed in reaches its own, and it runs once. Actions with the
// same time keep the order of their lines.
TEST(InputScript, RunsActionsInFileOrderOnlyWhenDue) {
  std::vector<std::string> seen;
  // The callbacks refer to locals of this test, so the returned id is needed to unregister the
  // control before they go away.
  const int play = engine::ControlDirectory::Register("btnPlay", {.tap = [&] { seen.push_back("tap"); }});
  const int thr = engine::ControlDirectory::Register(
      "btnThrottleA", {.press = [&] { seen.push_back("press"); }, .release = [&] { seen.push_back("release"); }});
  std::string error;
  auto script = Parse(
      "# comment\n"
      "{\"at\": 0, \"tap\": \"btnPlay\"}\n"
      "\n"
      "{\"at\": 0.5, \"press\": \"btnThrottleA\"}\n"
      "{\"at\": 2, \"release\": \"btnThrottleA\"}\n"
      "{\"at\": 2, \"tap\": \"btnPlay\"}\n"
      "{\"at\": 3, \"tilt\": [0.1, 0, -1]}",
      error);
  ASSERT_TRUE(script) << error;
  ScriptDevices devices;
  engine::Vector3 tilt;
  devices.tilt = [&](engine::Vector3 v) { tilt = v; };

  EXPECT_TRUE(script->RunDue(0.0, devices, error));
  EXPECT_EQ(seen, (std::vector<std::string>{"tap"}));
  // The press set for 0.5 s is overdue at 1.0 and runs now; the release at 2 s has to wait.
  EXPECT_TRUE(script->RunDue(1.0, devices, error));
  EXPECT_TRUE(script->RunDue(2.0, devices, error));
  // The release and the tap both fall at 2 s and run in one call, in file order.
  EXPECT_EQ(seen, (std::vector<std::string>{"tap", "press", "release", "tap"}));
  // The tilt at 3 s is still to come.
  EXPECT_FALSE(script->finished());
  EXPECT_TRUE(script->RunDue(3.0, devices, error));
  EXPECT_FLOAT_EQ(tilt.x, 0.1f);
  EXPECT_TRUE(script->finished());
  engine::ControlDirectory::Unregister(play);
  engine::ControlDirectory::Unregister(thr);
}

TEST(InputScript, ActionsOnMissingOrHiddenControlsFail) {
  bool shown = false;
  // Visibility is asked through the callback when an action runs, so changing the local variable
  // shows or hides the control.
  const int id = engine::ControlDirectory::Register("btnResume", {.tap = [] {}, .visible = [&] { return shown; }});
  std::string error;
  auto script = Parse("{\"at\": 0, \"tap\": \"btnResume\"}\n{\"at\": 1, \"tap\": \"btnNope\"}", error);
  ASSERT_TRUE(script);
  ScriptDevices devices;
  EXPECT_FALSE(script->RunDue(0, devices, error));
  EXPECT_EQ(error, "s.jsonl:1: no visible control is named \"btnResume\"");
  shown = true;
  EXPECT_FALSE(script->RunDue(1, devices, error));
  EXPECT_EQ(error, "s.jsonl:2: no visible control is named \"btnNope\"");
  engine::ControlDirectory::Unregister(id);
}

// Recorded phases are 0 for pressing, 1 for moving and 2 for letting go. The drag runs from 1.0 to
// 1.5 s, so at 1.25 s it is halfway, at x = 50, and at 1.5 s it lets go at 100. The click then
// presses and lets go at x = 640 within the single call at 2.0 s.
TEST(InputScript, DragMovesThePointerOverItsDurationClickPressesAndLetsGoAndKeysTapForOneFrame) {
  std::string error;
  auto script = Parse(
      "{\"at\": 1, \"drag\": {\"from\": [0, 0], \"to\": [100, 0], \"seconds\": 0.5}}\n"
      "{\"at\": 1, \"key\": \"Escape\"}\n"
      "{\"at\": 1, \"key\": \"Up\", \"down\": true}\n"
      "{\"at\": 2, \"click\": [640, 360]}\n",
      error);
  ASSERT_TRUE(script) << error;
  std::vector<std::pair<int, float>> pointer;
  std::vector<std::pair<std::string, bool>> keys;
  ScriptDevices devices;
  devices.pointer = [&](int phase, engine::Vector2 p) { pointer.emplace_back(phase, p.x); };
  devices.key = [&](const std::string& k, bool down) { keys.emplace_back(k, down); };
  // Key names are checked against the devices when the action runs, not while parsing, which is
  // why the "Hyper" script below parses and then fails in RunDue.
  devices.knowsKey = [](const std::string& k) { return k == "Escape" || k == "Up"; };

  ASSERT_TRUE(script->RunDue(1.0, devices, error));
  ASSERT_TRUE(script->RunDue(1.25, devices, error));
  ASSERT_TRUE(script->RunDue(1.5, devices, error));
  ASSERT_TRUE(script->RunDue(2.0, devices, error));
  EXPECT_EQ(pointer, (std::vector<std::pair<int, float>>{{0, 0.0f}, {1, 50.0f}, {2, 100.0f}, {0, 640.0f}, {2, 640.0f}}));
  // Escape has no "down", so it is pressed and later released by itself. Up has "down": true and
  // gets no release, as the script never asks for one.
  EXPECT_EQ(keys, (std::vector<std::pair<std::string, bool>>{{"Escape", true}, {"Up", true}, {"Escape", false}}));
  EXPECT_TRUE(script->finished());

  auto bad = Parse("{\"at\": 0, \"key\": \"Hyper\"}", error);
  ASSERT_TRUE(bad);
  EXPECT_FALSE(bad->RunDue(0, devices, error));
  EXPECT_EQ(error, "s.jsonl:1: no key is named \"Hyper\"");
}

}  // namespace
