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

bool ReadVector(const json& j, size_t size, float* out) {
  if (!j.is_array() || j.size() != size) return false;
  for (size_t i = 0; i < size; ++i) {
    if (!j[i].is_number()) return false;
    out[i] = j[i].get<float>();
  }
  return true;
}

}  // namespace

InputScript::InputScript(std::unique_ptr<std::istream> in, std::string source)
    : in_(std::move(in)), source_(std::move(source)), buffer_(kMaxLineBytes + 1) {}

std::optional<InputScript> InputScript::Open(const std::string& file, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ignored;
  const fs::file_type type = fs::status(file, ignored).type();
  const char* why = type == fs::file_type::not_found   ? "it does not exist"
                    : type == fs::file_type::directory ? "it is a folder"
                    : type != fs::file_type::regular   ? "not a regular file (a script is read twice)"
                                                       : nullptr;
  auto in = std::make_unique<std::ifstream>();
  if (!why) {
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
    if (next_->at < last) {
      error = source_ + ":" + std::to_string(line_) + ": \"at\" goes back in time (" + json(next_->at).dump() +
              " after " + json(last).dump() + "); lines run in file order";
      return false;
    }
    last = next_->at;
  }
  in_->clear();
  in_->seekg(0);
  line_ = 0;
  if (!*in_) {
    error = "cannot read the script \"" + source_ + "\" again from its start";
    return false;
  }
  return ReadNext(error);
}

bool InputScript::ReadNext(std::string& error) {
  next_.reset();
  try {
    for (;;) {
      in_->getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
      const auto count = static_cast<size_t>(in_->gcount());
      if (in_->bad()) break;
      if (count == 0 && in_->eof()) return true;
      ++line_;
      if (in_->fail() && !in_->eof()) {
        error = source_ + ":" + std::to_string(line_) + ": longer than " + std::to_string(kMaxLineBytes) + " bytes";
        return false;
      }
      // The count includes the line's end when there was one.
      const std::string_view text(buffer_.data(), in_->eof() ? count : count - 1);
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

bool InputScript::ParseLine(std::string_view text, Action& a, std::string& why) {
  auto fail = [&](std::string reason) {
    why = std::move(reason);
    return false;
  };
  static const std::pair<const char*, Action::Kind> kKinds[] = {
      {"tap", Action::Kind::Tap},     {"press", Action::Kind::Press},   {"release", Action::Kind::Release},
      {"select", Action::Kind::Select}, {"tilt", Action::Kind::Tilt},   {"drag", Action::Kind::Drag},
      {"key", Action::Kind::Key},     {"screen", Action::Kind::Screen}, {"quit", Action::Kind::Quit},
      {"click", Action::Kind::Click},
  };
  const json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  if (!j.contains("at") || !j["at"].is_number() || j["at"].get<double>() < 0)
    return fail("\"at\" must be a non-negative number of seconds");
  a.at = j["at"].get<double>();
  int kinds = 0;
  for (const auto& [name, kind] : kKinds) {
    if (j.contains(name)) {
      a.kind = kind;
      ++kinds;
    }
  }
  if (kinds != 1) return fail("needs exactly one action: tap, press, release, select, click, tilt, drag, key, screen or quit");
  switch (a.kind) {
    case Action::Kind::Tap:
    case Action::Kind::Press:
    case Action::Kind::Release:
    case Action::Kind::Select: {
      const char* key = a.kind == Action::Kind::Tap ? "tap"
                        : a.kind == Action::Kind::Press ? "press"
                        : a.kind == Action::Kind::Release ? "release" : "select";
      if (!j[key].is_string() || j[key].get<std::string>().empty()) return fail(std::string("\"") + key + "\" needs a control name");
      a.name = j[key].get<std::string>();
      if (a.kind == Action::Kind::Select) {
        if (!j.contains("index") || !j["index"].is_number_integer()) return fail("\"select\" needs an integer \"index\"");
        a.index = j["index"].get<int>();
      }
      break;
    }
    case Action::Kind::Tilt: {
      float v[3];
      if (!ReadVector(j["tilt"], 3, v)) return fail("\"tilt\" needs [x, y, z]");
      a.vector = {v[0], v[1], v[2]};
      break;
    }
    case Action::Kind::Click: {
      float v[2];
      if (!ReadVector(j["click"], 2, v)) return fail("\"click\" needs [x, y]");
      a.from = {v[0], v[1]};
      break;
    }
    case Action::Kind::Drag: {
      const json& d = j["drag"];
      float from[2], to[2];
      if (!d.is_object() || !d.contains("from") || !d.contains("to") || !ReadVector(d["from"], 2, from) ||
          !ReadVector(d["to"], 2, to))
        return fail("\"drag\" needs {\"from\": [x, y], \"to\": [x, y], \"seconds\": s}");
      a.from = {from[0], from[1]};
      a.to = {to[0], to[1]};
      if (d.contains("seconds")) {
        if (!d["seconds"].is_number()) return fail("\"drag\" seconds must be a number");
        a.seconds = d["seconds"].get<double>();
      }
      if (a.seconds < 0) return fail("\"drag\" seconds must not be negative");
      break;
    }
    case Action::Kind::Key:
      if (!j["key"].is_string() || j["key"].get<std::string>().empty()) return fail("\"key\" needs a key name");
      a.name = j["key"].get<std::string>();
      if (j.contains("down")) {
        if (!j["down"].is_boolean()) return fail("\"down\" must be true or false");
        a.hold = true;
        a.down = j["down"].get<bool>();
      }
      break;
    case Action::Kind::Screen: {
      float v[2];
      if (!ReadVector(j["screen"], 2, v) || v[0] < 1 || v[1] < 1) return fail("\"screen\" needs [width, height]");
      a.vector = {v[0], v[1], 0};
      break;
    }
    case Action::Kind::Quit: break;
  }
  return true;
}

bool InputScript::RunDue(double now, const ScriptDevices& devices, std::string& error) {
  // Keys tapped last frame go up now; drags move on.
  for (const std::string& key : std::exchange(keyUps_, {})) devices.key(key, false);
  for (auto it = drags_.begin(); it != drags_.end();) {
    const double t = it->seconds > 0 ? std::min(1.0, (now - it->start) / it->seconds) : 1.0;
    const engine::Vector2 p = it->from + (it->to - it->from) * static_cast<float>(t);
    devices.pointer(t >= 1.0 ? 2 : 1, p);
    it = t >= 1.0 ? drags_.erase(it) : it + 1;
  }
  while (next_ && next_->at <= now + 1e-9) {
    const Action action = std::move(*next_);
    if (!ReadNext(error)) return false;
    if (!Run(action, now, devices, error)) {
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
      if (control->interactable && !control->interactable()) {
        error = "the control \"" + a.name + "\" is not interactable now";
        return false;
      }
      if (const std::string blocked = control->blockedBy ? control->blockedBy() : std::string(); !blocked.empty()) {
        error = "a finger cannot reach the control \"" + a.name + "\": " + blocked;
        return false;
      }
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
      drags_.push_back({a.from, a.to, now, a.seconds});
      return true;
    case Action::Kind::Key:
      if (!devices.key) return missing("a keyboard");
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
      if (devices.quit) devices.quit();
      return true;
  }
  return true;
}
