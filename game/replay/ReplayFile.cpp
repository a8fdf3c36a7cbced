/*
 * Turns a Replay into one string of bytes and back, without field names or padding: a value is
 * known only by its place. The Put functions write through Writer, and the Get function of the
 * same name must read the same fields in the same order and width through Reader. Encode runs them
 * over start, frames, ghost and summary and fills in the checksum last; Decode checks the header
 * first, then reads in that order and gives up at the first value that does not fit. Frames are
 * stored as differences from the frame before, so they can only be read from the first one on.
 */
#include "game/replay/ReplayFile.h"

#include <bit>
#include <cstring>
#include <type_traits>

#include "engine/platform/DataFiles.h"
#include "game/replay/BuildId.h"

namespace {

// Writer and Reader copy numbers straight from and to memory, so the machine's byte order is the
// file's.
static_assert(std::endian::native == std::endian::little, "replay files are little-endian");

constexpr std::string_view kMagic = "LUREPLAY";
constexpr size_t kChecksumAt = kMagic.size();
// 8 bytes of magic and 8 of checksum: the body, which the checksum covers, starts at byte 16.
constexpr size_t kBodyAt = kChecksumAt + sizeof(uint64_t);
// More than any run holds: a count beyond it is damage, not a reason to allocate.
constexpr uint64_t kMaxCount = 1u << 26;

// FNV-1a, 64 bits: finds damage, which is all it is for.
uint64_t Checksum(std::string_view bytes) {
  uint64_t h = 0xcbf29ce484222325ULL;
  for (const char c : bytes) {
    // Where char is signed, a byte above 127 would be sign-extended without the cast and flip the
    // upper bits of h too, giving another sum than where char is unsigned.
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001b3ULL;
  }
  return h;
}

class Writer {
 public:
  // The type of the value sets its width in the file. Callers name int32_t or uint8_t where the
  // field's own type should not decide it.
  template <class T>
  void Put(T value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const size_t at = out_.size();
    out_.resize(at + sizeof(T));
    std::memcpy(out_.data() + at, &value, sizeof(T));
  }
  void Bool(bool b) { Put<uint8_t>(b ? 1 : 0); }
  // Counts and text lengths take four bytes; Reader::Count takes back at most kMaxCount, which is
  // 67,108,864.
  void Count(size_t n) { Put<uint32_t>(static_cast<uint32_t>(n)); }
  void Text(std::string_view s) {
    Count(s.size());
    out_.append(s);
  }
  void Vec2(engine::Vector2 v) {
    Put(v.x);
    Put(v.y);
  }
  void Vec3(engine::Vector3 v) {
    Put(v.x);
    Put(v.y);
    Put(v.z);
  }
  // Open to change, so that Encode can put the magic in front, patch the checksum in and move the
  // buffer out.
  std::string& bytes() { return out_; }

 private:
  std::string out_;
};

// Reads values one after another from bytes it does not own, which must outlive it. The methods
// return false when the bytes run out or a value is out of range, so callers can chain them with
// && and stop at the first failure.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}
  template <class T>
  bool Get(T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    // at_ never passes the end, so this subtraction cannot wrap; comparing at_ + sizeof(T) with
    // the size would need a thought about overflow.
    if (in_.size() - at_ < sizeof(T)) return false;
    std::memcpy(&value, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }
  bool Bool(bool& b) {
    uint8_t v = 0;
    // A bool is written as 0 or 1, so a byte such as 2 is refused rather than read as true.
    if (!Get(v) || v > 1) return false;
    b = v == 1;
    return true;
  }
  bool Count(size_t& n) {
    uint32_t v = 0;
    if (!Get(v) || v > kMaxCount) return false;
    n = v;
    return true;
  }
  bool Text(std::string& s) {
    size_t n = 0;
    // The length is held against the bytes left before anything is copied, since substr would
    // quietly return a shorter text.
    if (!Count(n) || in_.size() - at_ < n) return false;
    s.assign(in_.substr(at_, n));
    at_ += n;
    return true;
  }
  bool Vec2(engine::Vector2& v) { return Get(v.x) && Get(v.y); }
  bool Vec3(engine::Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }
  // True once everything is used up; Decode needs it to refuse bytes left over after the summary.
  bool done() const { return at_ == in_.size(); }

 private:
  std::string_view in_;
  size_t at_ = 0;
};

// ---------------------------------------------------------------- the input layer

void PutEvent(Writer& w, const engine::InputState::Event& e) {
  w.Put(static_cast<uint8_t>(e.kind));
  w.Put<int32_t>(e.code);
  w.Bool(e.down);
  w.Put(static_cast<uint8_t>(e.phase));
  // A flag byte tells whether the two coordinates follow, so an event without a position costs one
  // byte for it.
  w.Bool(e.position.has_value());
  if (e.position) w.Vec2(*e.position);
}

bool GetEvent(Reader& r, engine::InputState::Event& e) {
  uint8_t kind = 0, phase = 0;
  int32_t code = 0;
  bool hasPosition = false;
  // The enum bytes are checked while still plain numbers, before the casts below. ReleaseAll and
  // Canceled are the highest values let in, so an enumerator placed after either would be refused
  // here until the bound is moved.
  if (!r.Get(kind) || kind > static_cast<uint8_t>(engine::InputState::EventKind::ReleaseAll) || !r.Get(code) ||
      !r.Bool(e.down) || !r.Get(phase) || phase > static_cast<uint8_t>(engine::TouchPhase::Canceled) ||
      !r.Bool(hasPosition))
    return false;
  e.kind = static_cast<engine::InputState::EventKind>(kind);
  e.phase = static_cast<engine::TouchPhase>(phase);
  e.code = code;
  // A key or button code indexes a table: out of its range it is damage.
  const int limit = e.kind == engine::InputState::EventKind::Key     ? engine::kKeyCount
                    : e.kind == engine::InputState::EventKind::Mouse ? static_cast<int>(engine::MouseButton::Count)
                    : e.kind == engine::InputState::EventKind::Pad   ? static_cast<int>(engine::GamepadButton::Count)
                                                                     : -1;
  // With a limit of 5, codes 0 to 4 pass. The limit of -1 marks the kinds whose code is not held
  // to a range.
  if (limit >= 0 && (code < 0 || code >= limit)) return false;
  e.position.reset();
  if (hasPosition) {
    engine::Vector2 at;
    if (!r.Vec2(at)) return false;
    e.position = at;
  }
  return true;
}

void PutEvents(Writer& w, const std::vector<engine::InputState::Event>& events) {
  w.Count(events.size());
  for (const auto& e : events) PutEvent(w, e);
}

bool GetEvents(Reader& r, std::vector<engine::InputState::Event>& events) {
  size_t n = 0;
  if (!r.Count(n)) return false;
  events.resize(n);
  for (auto& e : events) {
    if (!GetEvent(r, e)) return false;
  }
  return true;
}

// The readings in full, as the start snapshot has them; frames use PutReadingsSince instead. The
// number of axes is not written, so changing the length of that array changes the file's layout.
void PutReadings(Writer& w, const engine::InputState::Readings& x) {
  w.Bool(x.gamepadConnected);
  for (const float a : x.axes) w.Put(a);
  w.Vec3(x.injectedAcceleration);
  w.Bool(x.sensorAcceleration.has_value());
  if (x.sensorAcceleration) w.Vec3(*x.sensorAcceleration);
}

bool GetReadings(Reader& r, engine::InputState::Readings& x) {
  if (!r.Bool(x.gamepadConnected)) return false;
  for (float& a : x.axes) {
    if (!r.Get(a)) return false;
  }
  bool sensor = false;
  if (!r.Vec3(x.injectedAcceleration) || !r.Bool(sensor)) return false;
  // Emptied first, so that a reading already in x does not survive a file that has none.
  x.sensorAcceleration.reset();
  if (sensor) {
    engine::Vector3 a;
    if (!r.Vec3(a)) return false;
    x.sensorAcceleration = a;
  }
  return true;
}

template <size_t N>
void PutButtons(Writer& w, const std::array<engine::InputState::Button, N>& buttons) {
  // One byte a button: held is bit 0, down bit 1, up bit 2. A button held and just pressed gives 1
  // + 2 = 3, and all three give 7, the most GetButtons accepts. The length of the table is not
  // stored.
  for (const auto& b : buttons) w.Put<uint8_t>(static_cast<uint8_t>(b.held | (b.down << 1) | (b.up << 2)));
}

template <size_t N>
bool GetButtons(Reader& r, std::array<engine::InputState::Button, N>& buttons) {
  for (auto& b : buttons) {
    uint8_t bits = 0;
    if (!r.Get(bits) || bits > 7) return false;
    b = {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
  }
  return true;
}

// The input layer as it stood at the start, with its events still queued. PutFrames takes the
// readings in it as what the first frame is compared with.
void PutSnapshot(Writer& w, const engine::InputState::Snapshot& s) {
  PutButtons(w, s.keys);
  PutButtons(w, s.mouse);
  PutButtons(w, s.pad);
  w.Count(s.touches.size());
  for (const engine::Touch& t : s.touches) {
    w.Put<int32_t>(t.fingerId);
    w.Vec2(t.position);
    w.Vec2(t.deltaPosition);
    w.Put(static_cast<uint8_t>(t.phase));
  }
  w.Vec2(s.mousePosition);
  PutReadings(w, s.readings);
  PutEvents(w, s.queue);
}

bool GetSnapshot(Reader& r, engine::InputState::Snapshot& s) {
  if (!GetButtons(r, s.keys) || !GetButtons(r, s.mouse) || !GetButtons(r, s.pad)) return false;
  size_t n = 0;
  if (!r.Count(n)) return false;
  s.touches.resize(n);
  for (engine::Touch& t : s.touches) {
    int32_t id = 0;
    uint8_t phase = 0;
    if (!r.Get(id) || !r.Vec2(t.position) || !r.Vec2(t.deltaPosition) || !r.Get(phase) ||
        phase > static_cast<uint8_t>(engine::TouchPhase::Canceled))
      return false;
    t.fingerId = id;
    t.phase = static_cast<engine::TouchPhase>(phase);
  }
  // && goes from left to right, which is what keeps these reads in the order of the writes.
  return r.Vec2(s.mousePosition) && GetReadings(r, s.readings) && GetEvents(r, s.queue);
}

// ---------------------------------------------------------------- the run

void PutTime(Writer& w, const engine::TimeState& t) {
  // These go out in the types TimeState gives them, so a changed type there changes the layout,
  // and a new field has to be added to GetTime at the same place.
  w.Put(t.fixedDeltaTime);
  w.Put(t.maximumDeltaTime);
  w.Put(t.timeScale);
  w.Put(t.deltaTime);
  w.Put(t.unscaledDeltaTime);
  w.Put(t.elapsed);
  w.Put(t.unscaledElapsed);
  w.Put(t.fixedElapsed);
  w.Put(t.realtime);
  w.Put(t.frameCount);
  w.Put(t.physicsSteps);
  w.Put(t.elapsedCarry);
  w.Put(t.unscaledCarry);
  w.Put(t.realtimeCarry);
}

bool GetTime(Reader& r, engine::TimeState& t) {
  return r.Get(t.fixedDeltaTime) && r.Get(t.maximumDeltaTime) && r.Get(t.timeScale) && r.Get(t.deltaTime) &&
         r.Get(t.unscaledDeltaTime) && r.Get(t.elapsed) && r.Get(t.unscaledElapsed) && r.Get(t.fixedElapsed) &&
         r.Get(t.realtime) && r.Get(t.frameCount) && r.Get(t.physicsSteps) && r.Get(t.elapsedCarry) &&
         r.Get(t.unscaledCarry) && r.Get(t.realtimeCarry);
}

// The brace lists set the order in the file. Swapping two names of the same type here but not in
// GetStart would still decode without an error, with the two values exchanged.
void PutStart(Writer& w, const ReplayStart& s) {
  w.Put(s.seed);
  for (const int v : {s.map, s.mode, s.car, s.speedLevel, s.brakeLevel, s.fuelLevel, s.accLevel, s.controlType,
                      s.cameraPoint, s.screenWidth, s.screenHeight})
    w.Put<int32_t>(v);
  for (const float v : {s.paint.r, s.paint.g, s.paint.b, s.paint.a}) w.Put(v);
  w.Bool(s.mirrors);
  w.Bool(s.mute);
  for (const float v : {s.tuning.neutralDegrees, s.tuning.stickNeutral, s.tuning.sensitivity, s.tuning.deadZone}) w.Put(v);
  const RunCarryOver& c = s.carryOver;
  for (const bool b : {c.police, c.addTime, c.menuBack, c.isShowSign}) w.Bool(b);
  w.Put<int32_t>(c.gameState);
  w.Put(c.startPlayTime);
  w.Put(c.aiSpeed);
  w.Put<int32_t>(c.aiNum);
  PutTime(w, s.time);
  PutSnapshot(w, s.input);
}

bool GetInt(Reader& r, int& v) {
  // Read as 32 bits and then assigned, so the width in the file does not hang on that of int.
  int32_t x = 0;
  if (!r.Get(x)) return false;
  v = x;
  return true;
}

// Has to succeed before GetFrames runs, which takes the first frame's screen and readings from
// this start.
bool GetStart(Reader& r, ReplayStart& s) {
  if (!r.Get(s.seed)) return false;
  for (int* v : {&s.map, &s.mode, &s.car, &s.speedLevel, &s.brakeLevel, &s.fuelLevel, &s.accLevel, &s.controlType,
                 &s.cameraPoint, &s.screenWidth, &s.screenHeight}) {
    if (!GetInt(r, *v)) return false;
  }
  RunCarryOver& c = s.carryOver;
  return r.Get(s.paint.r) && r.Get(s.paint.g) && r.Get(s.paint.b) && r.Get(s.paint.a) && r.Bool(s.mirrors) &&
         r.Bool(s.mute) && r.Get(s.tuning.neutralDegrees) && r.Get(s.tuning.stickNeutral) &&
         r.Get(s.tuning.sensitivity) && r.Get(s.tuning.deadZone) && r.Bool(c.police) && r.Bool(c.addTime) &&
         r.Bool(c.menuBack) && r.Bool(c.isShowSign) && GetInt(r, c.gameState) && r.Get(c.startPlayTime) &&
         r.Get(c.aiSpeed) && GetInt(r, c.aiNum) && GetTime(r, s.time) && GetSnapshot(r, s.input);
}

// Most of a frame is as the frame before had it: its first byte says what is new, and only that
// follows. Readings that change every frame (a tilting phone) cost their own bytes alone.
enum FrameParts : uint8_t {
  kNewDelta = 1 << 0,
  kNewScreen = 1 << 1,
  kEvents = 1 << 2,
  kNewReadings = 1 << 3,
  kHappenings = 1 << 4,
  // The five known bits, 31. GetFrames refuses a byte with a higher bit set, so a sixth part needs
  // this mask widened as well.
  kAllFrameParts = (1 << 5) - 1,
};
enum ReadingParts : uint8_t {
  kConnected = 1 << 0,
  kAxes = 1 << 1,
  kInjected = 1 << 2,
  kSensor = 1 << 3,     // the sensor's reading follows
  kNoSensor = 1 << 4,   // the sensor is gone
  kAllReadingParts = (1 << 5) - 1,
};

// Writes one byte of flags, then only the changed values in flag order. If the sensor alone moved,
// that is the byte 8 and its three components.
void PutReadingsSince(Writer& w, const engine::InputState::Readings& was, const engine::InputState::Readings& now) {
  uint8_t parts = 0;
  if (now.gamepadConnected != was.gamepadConnected) parts |= kConnected;
  if (now.axes != was.axes) parts |= kAxes;
  if (now.injectedAcceleration != was.injectedAcceleration) parts |= kInjected;
  // Two empty readings compare equal and set no flag. When they differ, a reading present now is
  // sent whole, and an absent one is told by kNoSensor with nothing after it.
  if (now.sensorAcceleration != was.sensorAcceleration) parts |= now.sensorAcceleration ? kSensor : kNoSensor;
  w.Put(parts);
  if (parts & kConnected) w.Bool(now.gamepadConnected);
  if (parts & kAxes) {
    for (const float a : now.axes) w.Put(a);
  }
  if (parts & kInjected) w.Vec3(now.injectedAcceleration);
  if (parts & kSensor) w.Vec3(*now.sensorAcceleration);
}

// x must come in holding the readings of the frame before, because what the flags leave out is
// left as it is. A sensor both new and gone is a contradiction and is refused.
bool GetReadingsSince(Reader& r, engine::InputState::Readings& x) {
  uint8_t parts = 0;
  if (!r.Get(parts) || (parts & ~kAllReadingParts) || ((parts & kSensor) && (parts & kNoSensor))) return false;
  if ((parts & kConnected) && !r.Bool(x.gamepadConnected)) return false;
  if (parts & kAxes) {
    for (float& a : x.axes) {
      if (!r.Get(a)) return false;
    }
  }
  if ((parts & kInjected) && !r.Vec3(x.injectedAcceleration)) return false;
  if (parts & kNoSensor) x.sensorAcceleration.reset();
  if (parts & kSensor) {
    engine::Vector3 a;
    if (!r.Vec3(a)) return false;
    x.sensorAcceleration = a;
  }
  return true;
}

void PutFrames(Writer& w, const Replay& replay) {
  w.Count(replay.frames.size());
  // The first frame is told against the start.
  ReplayFrame last;
  // The delta in last starts at 0.0, so a first frame of any other length writes its own.
  last.screenWidth = replay.start.screenWidth;
  last.screenHeight = replay.start.screenHeight;
  last.readings = replay.start.input.readings;
  for (const ReplayFrame& f : replay.frames) {
    const auto events = replay.EventsOf(f);
    uint8_t parts = 0;
    // With lengths 0.016, 0.016 and 0.033 the first and third frames carry a delta. If nothing
    // else is new in the second, it is a single zero byte.
    if (f.delta != last.delta) parts |= kNewDelta;
    if (f.screenWidth != last.screenWidth || f.screenHeight != last.screenHeight) parts |= kNewScreen;
    // Events and happenings belong to their own frame and are not compared with the last. An empty
    // list sets no flag, so a count of zero is never written, and GetFrames refuses one.
    if (!events.empty()) parts |= kEvents;
    if (!(f.readings == last.readings)) parts |= kNewReadings;
    if (f.happeningCount > 0) parts |= kHappenings;
    w.Put(parts);
    if (parts & kNewDelta) w.Put(f.delta);
    if (parts & kNewScreen) {
      w.Put<uint16_t>(static_cast<uint16_t>(f.screenWidth));
      w.Put<uint16_t>(static_cast<uint16_t>(f.screenHeight));
    }
    if (parts & kEvents) {
      w.Count(events.size());
      for (const auto& e : events) PutEvent(w, e);
    }
    if (parts & kNewReadings) PutReadingsSince(w, last.readings, f.readings);
    if (parts & kHappenings) {
      w.Put(f.happeningCount);
      for (const Happening h : f.arrived()) w.Put(static_cast<uint8_t>(h));
    }
    // Only now, since PutReadingsSince above still needs the frame before.
    last = f;
  }
}

bool GetFrames(Reader& r, Replay& replay) {
  size_t n = 0;
  if (!r.Count(n)) return false;
  replay.frames.resize(n);
  ReplayFrame last;
  last.screenWidth = replay.start.screenWidth;
  last.screenHeight = replay.start.screenHeight;
  last.readings = replay.start.input.readings;
  for (ReplayFrame& f : replay.frames) {
    uint8_t parts = 0;
    if (!r.Get(parts) || (parts & ~kAllFrameParts)) return false;
    // Starts as a copy of the frame before; the flagged parts then overwrite it. Events and
    // happenings are not carried over.
    f.delta = last.delta;
    f.screenWidth = last.screenWidth;
    f.screenHeight = last.screenHeight;
    f.readings = last.readings;
    if ((parts & kNewDelta) && !r.Get(f.delta)) return false;
    if (parts & kNewScreen) {
      uint16_t width = 0, height = 0;
      if (!r.Get(width) || !r.Get(height)) return false;
      f.screenWidth = width;
      f.screenHeight = height;
    }
    // Events of all frames go into one list, and a frame keeps its place there as an index, which
    // stays right when the list grows and moves. Frames with 2, 0 and 1 events get firstEvent 0, 2
    // and 2.
    f.firstEvent = static_cast<uint32_t>(replay.events.size());
    if (parts & kEvents) {
      size_t events = 0;
      if (!r.Count(events) || events == 0) return false;
      for (size_t i = 0; i < events; ++i) {
        if (!GetEvent(r, replay.events.emplace_back())) return false;
      }
    }
    f.eventCount = static_cast<uint32_t>(replay.events.size()) - f.firstEvent;
    if ((parts & kNewReadings) && !GetReadingsSince(r, f.readings)) return false;
    if (parts & kHappenings) {
      // Checked before the loop takes that many entries of a fixed array: a count of 5 would run
      // past its four places.
      if (!r.Get(f.happeningCount) || f.happeningCount == 0 || f.happeningCount > ReplayFrame::kMaxHappenings) return false;
      for (Happening& h : std::span(f.happenings).first(f.happeningCount)) {
        uint8_t v = 0;
        // Happening values begin at 1, so a zero byte is refused too.
        if (!r.Get(v) || v < 1 || v > static_cast<uint8_t>(Happening::RewardPaid)) return false;
        h = static_cast<Happening>(v);
      }
    }
    last = f;
  }
  return true;
}

// One pose for each physics step, in full and not as a difference, with components written singly
// so that no padding gets into the file.
void PutGhost(Writer& w, const std::vector<GhostPose>& ghost) {
  w.Count(ghost.size());
  for (const GhostPose& p : ghost) {
    w.Vec3(p.position);
    for (const float v : {p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w}) w.Put(v);
  }
}

bool GetGhost(Reader& r, std::vector<GhostPose>& ghost) {
  size_t n = 0;
  if (!r.Count(n)) return false;
  ghost.resize(n);
  for (GhostPose& p : ghost) {
    if (!r.Vec3(p.position) || !r.Get(p.rotation.x) || !r.Get(p.rotation.y) || !r.Get(p.rotation.z) ||
        !r.Get(p.rotation.w))
      return false;
  }
  return true;
}

void PutSummary(Writer& w, const RunSummary& s) {
  w.Put<int32_t>(s.score);
  w.Put<int32_t>(s.coins);
  w.Put(s.distance);
  w.Put<int32_t>(s.closePasses);
  // The end is stored as text with its length in front, and is read back without being compared
  // with the known words.
  w.Text(s.end);
  w.Put(s.endStep);
  w.Count(s.crashSteps.size());
  for (const int64_t step : s.crashSteps) w.Put(step);
}

bool GetSummary(Reader& r, RunSummary& s) {
  size_t n = 0;
  if (!GetInt(r, s.score) || !GetInt(r, s.coins) || !r.Get(s.distance) || !GetInt(r, s.closePasses) ||
      !r.Text(s.end) || !r.Get(s.endStep) || !r.Count(n))
    return false;
  s.crashSteps.resize(n);
  for (int64_t& step : s.crashSteps) {
    if (!r.Get(step)) return false;
  }
  return true;
}

}  // namespace

// A view of the build's constant text, which lasts as long as the program, so callers may keep it.
std::string_view ReplayFile::BuildId() { return kLuBuildId; }

std::string ReplayFile::Encode(const Replay& replay, std::string_view buildId, uint32_t version) {
  Writer w;
  w.bytes().append(kMagic);
  w.Put<uint64_t>(0);  // the checksum, once the rest is written
  w.Put(version);
  w.Text(buildId);
  PutStart(w, replay.start);
  PutFrames(w, replay);
  PutGhost(w, replay.ghost);
  PutSummary(w, replay.summary);
  std::string& bytes = w.bytes();
  // The sum starts behind itself and the magic. Eight zero bytes held its place, so filling it in
  // moves nothing, but it has to come after the last write.
  const uint64_t sum = Checksum(std::string_view(bytes).substr(kBodyAt));
  std::memcpy(bytes.data() + kChecksumAt, &sum, sizeof sum);
  // bytes is a reference to the writer's buffer, so without the move the whole file would be
  // copied.
  return std::move(bytes);
}

std::optional<Replay> ReplayFile::Decode(std::string_view bytes, std::string& error) {
  // The size goes first: after it, the checksum can be copied and substr(kBodyAt) cannot throw.
  if (bytes.size() < kBodyAt || bytes.substr(0, kMagic.size()) != kMagic) {
    error = "it is not a replay of this game";
    return std::nullopt;
  }
  uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + kChecksumAt, sizeof sum);
  // Compared before any field is read, so a damaged version or build is reported as damage and not
  // as another format.
  if (sum != Checksum(bytes.substr(kBodyAt))) {
    error = "it is damaged (its checksum does not match)";
    return std::nullopt;
  }
  Reader r(bytes.substr(kBodyAt));
  uint32_t version = 0;
  std::string build;
  if (!r.Get(version) || !r.Text(build)) {
    error = "it is damaged (it ends early)";
    return std::nullopt;
  }
  // Version and build stand at the front of the body so that a file of another format can still be
  // named as such. Moving them would break that message.
  if (version != kFormatVersion) {
    error = "it is of replay format " + std::to_string(version) + "; this game reads format " +
            std::to_string(kFormatVersion);
    return std::nullopt;
  }
  // The match is exact, and it comes before the run is read because the layout of the fields may
  // differ between builds too.
  if (build != BuildId()) {
    error = "it was recorded by another build of the game (" + build + "; this is " + std::string(BuildId()) +
            "), on which it would not play the same";
    return std::nullopt;
  }
  Replay replay;
  // The order is fixed: the frames are told against the start, and the rest follows where they
  // end. A failure drops the half-filled local replay, so the caller gets a whole run or none.
  if (!GetStart(r, replay.start) || !GetFrames(r, replay) || !GetGhost(r, replay.ghost) ||
      !GetSummary(r, replay.summary) || !r.done()) {
    error = "it is damaged (its contents do not read as a run)";
    return std::nullopt;
  }
  return replay;
}

std::optional<Replay> ReplayFile::Read(const std::string& file, std::string& error) {
  const std::optional<std::string> bytes = engine::ReadFile(file, kMaxFileBytes, error);
  if (!bytes) {
    error = "cannot read the replay: " + error;
    return std::nullopt;
  }
  // On a refusal Decode leaves a clause in error, such as "it is damaged ...", which the next line
  // builds into a sentence naming the file. On success error is not touched here.
  std::optional<Replay> replay = Decode(*bytes, error);
  if (!replay) error = "the replay \"" + file + "\" is refused: " + error;
  return replay;
}
