/*
 * Plays timed player actions from a stream of JSON lines. Open and Parse wrap a file or a text in
 * a stream, and Check reads it to the end, rewinds it and leaves the first action in next_. From
 * then on RunDue, called with a time that does not go back, finishes what earlier calls began,
 * runs the actions that are due and reads one action ahead through ReadNext. Between calls the
 * state is next_, the drags under way and the keys to let go. Failures travel up as text, with the
 * source and line added on the way.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/ui/ControlDirectory.h"

using nlohmann::json;

namespace {

bool Fail(std::string& why, std::string reason) {
  why = std::move(reason);
  return false;
}

// Takes an array of exactly `size` numbers. On failure `out` may be partly written, so callers use
// it only after true.
bool ReadVector(const json& j, size_t size, float* out) {
  if (!j.is_array() || j.size() != size) return false;
  for (size_t i = 0; i < size; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

// The extra byte is for the null that getline stores, so a line of exactly kMaxLineBytes still
// fits.
InputScript::InputScript(std::unique_ptr<std::istream> in, std::string source)
    : in_(std::move(in)), source_(std::move(source)), buffer_(kMaxLineBytes + 1) {}

std::optional<InputScript> InputScript::Open(const std::string& file, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  // A status that cannot be read is neither not_found nor regular, so it ends with the third
  // reason instead of an exception.
  const fs::file_type type = fs::status(file, ignored).type();
  const char* why = type == fs::file_type::not_found   ? "it does not exist"
                    : type == fs::file_type::directory ? "it is a folder"
                    : type != fs::file_type::regular   ? "not a regular file (a script is read twice)"
                                                       : nullptr;
  auto in = std::make_unique<std::ifstream>();
  if (!why) {
    // Binary mode may leave a carriage return at the line's end. ReadNext skips it on blank lines,
    // and JSON takes it as white space.
    in->open(file, std::ios::binary);
    if (!*in) why = "it cannot be opened";
  }
  if (why) {
    error = "cannot read the script \"" + file + "\": " + why;
    return std::nullopt;
  }
  InputScript script(std::move(in), file);
  if (!script.Check(error)) return std::nullopt;
  return script;
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& source,
                                              std::string& error) {
  InputScript script(std::make_unique<std::istringstream>(text), source);
  if (!script.Check(error)) return std::nullopt;
  return script;
}

bool InputScript::Check(std::string& error) {
  for (double last = 0;;) {
    if (!ReadNext(error)) return false;
    if (!next_) break;
    // Equal times pass and keep their file order: 2 then 2 is accepted, 2 then 1.5 is refused.
    // Starting from 0 refuses nothing, since ParseLine allows no negative time.
    if (next_->at < last) {
      error = source_ + ":" + std::to_string(line_) + ": \"at\" goes back in time (" + json(next_->at).dump() +
              " after " + json(last).dump() + "); lines run in file order";
      return false;
    }
    last = next_->at;
  }
  // Reading to the end left the fail bit set, and seekg does nothing on a failed stream, so clear
  // must come first. The line count restarts too, so that messages of the second pass name the
  // same lines.
  in_->clear();
  in_->seekg(0);
  line_ = 0;
  if (!*in_) {
    error = "cannot read the script \"" + source_ + "\" again from its start";
    return false;
  }
  // Loads the first action for RunDue. A script with no actions also succeeds, with next_ empty,
  // and is finished from the start.
  return ReadNext(error);
}

bool InputScript::ReadNext(std::string& error) {
  next_.reset();
  try {
    for (;;) {
      in_->getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      const auto count = static_cast<size_t>(in_->gcount());
      if (in_->bad()) break;
      // Only the true end gives no bytes: a blank line counts its newline as 1, and a last line
      // without a newline gives its bytes together with eof.
      if (count == 0 && in_->eof()) return true;
      ++line_;
      // Failing short of the end means the buffer filled before a newline came.
      if (in_->fail() && !in_->eof()) {
        error = source_ + ":" + std::to_string(line_) + ": longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return false;
      }
      // The count includes the line's end when there was one.
      const std::string_view text(buffer_.data(), in_->eof() ? count : count - 1);
      // A comment may be indented, as "#" is looked for at the first character that is not blank.
      const auto first = text.find_first_not_of(" \t\r");
      if (first == std::string_view::npos || text[first] == '#') continue;
      Action action;
      std::string why;
      if (!ParseLine(text, action, why)) {
        error = source_ + ":" + std::to_string(line_) + ": " + why;
        return false;
      }
      action.line = line_;
      next_ = std::move(action);
      return true;
    }
  } catch (const std::ios_base::failure&) {
    // A read error inside the file's buffer throws; it reads as a bad stream.
  }
  error = "cannot read the script \"" + source_ + "\" (a read error after line " + std::to_string(line_) + ")";
  return false;
}

// How the fields of one kind of action are read: the action's name in a line, its kind and its
// parser, which reads the fields from the line into the action or returns false with the reason.
struct InputScript::ActionSyntax {
  using Parser = bool (*)(const json& line, const char* name, Action& action, std::string& why);

  const char* name;
  Action::Kind kind;
  Parser parse;

  static const ActionSyntax kAll[];

  // Shared by tap, press and release, and by select for its first field, so the name is passed in
  // for the message. ParseLine has already found the field, which the const operator[] requires.
  static bool ReadControl(const json& line, const char* name, Action& a, std::string& why) {
    const json& control = line[name];
    if (!control.is_string() || control.get_ref<const std::string&>().empty())
      return Fail(why, std::string("\"") + name + "\" needs a control name");
    a.name = control.get<std::string>();
    return true;
  }
  static bool ReadSelect(const json& line, const char* name, Action& a, std::string& why) {
    if (!ReadControl(line, name, a, why)) return false;
    // An index written as 1.0 is refused, because JSON reads it as a floating-point number.
    if (!line.contains("index") || !line["index"].is_number_integer())
      return Fail(why, "\"select\" needs an integer \"index\"");
    a.index = line["index"].get<int>();
    return true;
  }
  static bool ReadClick(const json& line, const char*, Action& a, std::string& why) {
    float v[2];
    if (!ReadVector(line["click"], 2, v)) return Fail(why, "\"click\" needs [x, y]");
    a.from = {v[0], v[1]};
    return true;
  }
  static bool ReadTilt(const json& line, const char*, Action& a, std::string& why) {
    float v[3];
    if (!ReadVector(line["tilt"], 3, v)) return Fail(why, "\"tilt\" needs [x, y, z]");
    a.vector = {v[0], v[1], v[2]};
    return true;
  }
  static bool ReadDrag(const json& line, const char*, Action& a, std::string& why) {
    const json& d = line["drag"];
    float from[2], to[2];
    if (!d.is_object() || !d.contains("from") || !d.contains("to") || !ReadVector(d["from"], 2, from) ||
        !ReadVector(d["to"], 2, to))
      return Fail(why, "\"drag\" needs {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
    a.from = {from[0], from[1]};
    a.to = {to[0], to[1]};
    // Without "seconds" the drag keeps 0: pointer down in one RunDue, up at `to` in the next.
    if (d.contains("seconds")) {
      if (!d["seconds"].is_number()) return Fail(why, "\"drag\" seconds must be a number");
      a.seconds = d["seconds"].get<double>();
    }
    if (a.seconds < 0) return Fail(why, "\"drag\" seconds must not be negative");
    return true;
  }
  static bool ReadKey(const json& line, const char*, Action& a, std::string& why) {
    const json& key = line["key"];
    if (!key.is_string() || key.get_ref<const std::string&>().empty()) return Fail(why, "\"key\" needs a key name");
    a.name = key.get<std::string>();
    if (line.contains("down")) {
      if (!line["down"].is_boolean()) return Fail(why, "\"down\" must be true or false");
      // Marks the key as held or let go by the script itself, so Run does not queue a release for
      // the next frame.
      a.hold = true;
      a.down = line["down"].get<bool>();
    }
    return true;
  }
  static bool ReadScreen(const json& line, const char*, Action& a, std::string& why) {
    float v[2];
    // Run cuts the sizes to whole pixels, so the minimum of 1 keeps both above zero: 1.9 becomes
    // 1.
    if (!ReadVector(line["screen"], 2, v) || v[0] < 1 || v[1] < 1) return Fail(why, "\"screen\" needs [width, height]");
    a.vector = {v[0], v[1], 0};
    return true;
  }
  static bool ReadQuit(const json&, const char*, Action&, std::string&) { return true; }
};

// The order does not matter, since a line must match exactly one entry. A new action needs an
// entry here, a Kind, a case in Run and its name in ParseLine's message.
const InputScript::ActionSyntax InputScript::ActionSyntax::kAll[] = {
    {"tap", Action::Kind::Tap, &ReadControl},         {"press", Action::Kind::Press, &ReadControl},
    {"release", Action::Kind::Release, &ReadControl}, {"select", Action::Kind::Select, &ReadSelect},
    {"click", Action::Kind::Click, &ReadClick},       {"tilt", Action::Kind::Tilt, &ReadTilt},
    {"drag", Action::Kind::Drag, &ReadDrag},          {"key", Action::Kind::Key, &ReadKey},
    {"screen", Action::Kind::Screen, &ReadScreen},    {"quit", Action::Kind::Quit, &ReadQuit},
};

bool InputScript::ParseLine(std::string_view text, Action& a, std::string& why) {
  // The last argument turns exceptions off, so bad JSON comes back as a discarded value.
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Fail(why, "not a JSON object");
  if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0)
    return Fail(why, "\"at\" must be a non-negative number of seconds");
  a.at = j["at"].get<double>();
  const ActionSyntax* syntax = nullptr;
  // Counting the matches refuses both none and several: a line with "tap" and "click" gives 2.
  // Fields that no parser asks for are ignored.
  int kinds = 0;
  for (const ActionSyntax& s : ActionSyntax::kAll) {
    if (!j.contains(s.name)) continue;
    syntax = &s;
    ++kinds;
  }
  if (kinds != 1) return Fail(why, "needs exactly one action: tap, press, release, select, click, tilt, drag, key, screen or quit");
  a.kind = syntax->kind;
  return syntax->parse(j, syntax->name, a, why);
}

bool InputScript::RunDue(double now, const ScriptDevices& devices, std::string& error) {
  // Keys tapped last frame go up now; drags move on.
  for (const std::string& key : std::exchange(keyUps_, {})) devices.key(key, false);
  for (auto it = drags_.begin(); it != drags_.end();) {
    // A drag from x 100 to 300 over 2 s, begun at 5, is at 150 when now is 5.5 (t = 0.25). Zero
    // seconds goes straight to 1 and avoids the division.
    const double t = it->seconds > 0 ? std::min(1.0, (now - it->start) / it->seconds) : 1.0;
    const engine::Vector2 p = it->from + (it->to - it->from) * static_cast<float>(t);
    // The cap at 1 puts the final "up" exactly on the drag's end, however late the frame is.
    devices.pointer(t >= 1.0 ? 2 : 1, p);
    it = t >= 1.0 ? drags_.erase(it) : it + 1;
  }
  // The tolerance covers rounding in summed frame times: ten steps of 0.1 add up to just under
  // 1.0, and an action at 1.0 is still due.
  while (next_ && next_->at <= now + 1e-9) {
    // The action is moved out first because ReadNext empties next_. If the next line cannot be
    // read, this action does not run.
    const Action action = std::move(*next_);
    if (!ReadNext(error)) return false;
    if (!Run(action, now, devices, error)) {
      // Uses the action's own line, as line_ has already moved on to the next one.
      error = source_ + ":" + std::to_string(action.line) + ": " + error;
      return false;
    }
  }
  return true;
}

bool InputScript::Run(const Action& a, double now, const ScriptDevices& devices, std::string& error) {
  auto missing = [&](const char* what) {
    error = std::string(what) + " is not available in this run";
    return false;
  };
  switch (a.kind) {
    case Action::Kind::Tap:
    case Action::Kind::Press:
    case Action::Kind::Release:
    case Action::Kind::Select: {
      const engine::ControlActions* control = engine::ControlDirectory::FindVisible(a.name);
      if (!control) {
        error = "no visible control is named \"" + a.name + "\"";
        return false;
      }
      // An absent `interactable` counts as yes, and an absent `blockedBy` as not blocked.
      if (control->interactable && !control->interactable()) {
        error = "the control \"" + a.name + "\" is not interactable now";
        return false;
      }
      if (const std::string blocked = control->blockedBy ? control->blockedBy() : std::string(); !blocked.empty()) {
        error = "a finger cannot reach the control \"" + a.name + "\": " + blocked;
        return false;
      }
      // Null stands for select alone. A control without the wanted action gives a non-null pointer
      // to an empty function, which is why both are tested.
      const std::function<void()>* simple = a.kind == Action::Kind::Tap ? &control->tap
                                            : a.kind == Action::Kind::Press ? &control->press
                                            : a.kind == Action::Kind::Release ? &control->release : nullptr;
      if (simple) {
        if (!*simple) {
          error = "the control \"" + a.name + "\" cannot be " +
                  (a.kind == Action::Kind::Tap ? "tapped" : a.kind == Action::Kind::Press ? "pressed" : "released");
          return false;
        }
        (*simple)();
      } else {
        if (!control->select) {
          error = "the control \"" + a.name + "\" has nothing to select";
          return false;
        }
        control->select(a.index);
      }
      return true;
    }
    case Action::Kind::Tilt:
      if (!devices.tilt) return missing("tilt");
      devices.tilt(a.vector);
      return true;
    case Action::Kind::Click:
      if (!devices.pointer) return missing("a pointer");
      devices.pointer(0, a.from);
      devices.pointer(2, a.from);
      return true;
    case Action::Kind::Drag:
      if (!devices.pointer) return missing("a pointer");
      devices.pointer(0, a.from);
      // The drag starts at this frame's time, not at the line's "at", so a late frame shifts the
      // whole drag. The first move comes with the next RunDue.
      drags_.push_back({a.from, a.to, now, a.seconds});
      return true;
    case Action::Kind::Key:
      if (!devices.key) return missing("a keyboard");
      // Without knowsKey, names go to the device unchecked.
      if (devices.knowsKey && !devices.knowsKey(a.name)) {
        error = "no key is named \"" + a.name + "\"";
        return false;
      }
      devices.key(a.name, a.hold ? a.down : true);
      if (!a.hold) keyUps_.push_back(a.name);
      return true;
    case Action::Kind::Screen:
      if (!devices.screen) return missing("a screen");
      devices.screen(static_cast<int>(a.vector.x), static_cast<int>(a.vector.y));
      return true;
    case Action::Kind::Quit:
      // Unlike the other devices, a missing quit is no error. RunDue still carries out later
      // actions due in the same call.
      if (devices.quit) devices.quit();
      return true;
  }
  return true;
}
