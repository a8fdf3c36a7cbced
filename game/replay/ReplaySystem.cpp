/*
 * One mode drives everything here. A scene built while Idle starts a recording that fills replay_
 * frame by frame until the scene goes, while Watch sets the live session aside, writes the
 * recorded start into the managers and stays in Loading until the new scene calls RunBegins.
 * Within a frame BeforeFrame has to come before BeginFrame: the first picks the length and feeds
 * the input, the second appends or consumes the frame. Recording and playback share replay_,
 * startSteps_ and the summary fields, so they cannot overlap.
 */
#include "game/replay/ReplaySystem.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/StateReport.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevices.h"
#include "engine/input/Screen.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/progress/Car.h"
#include "game/progress/Map.h"
#include "game/progress/Player.h"
#include "game/progress/Set.h"
#include "game/replay/ReplayFile.h"
#include "game/run/GameMgr.h"
#include "game/run/LineCarControl.h"

using nlohmann::json;

namespace {

// The destructor clears this only if it still points at the object being destroyed, so an older
// instance going away leaves a newer one registered.
ReplaySystem* active = nullptr;

// Five minutes of frames at 60 a second and of physics steps.
constexpr size_t kReservedFrames = 5 * 60 * 60;
// These are sizes to reserve, 18,000 frames and 15,000 steps, not limits: a longer run makes the
// vectors grow.
constexpr size_t kReservedSteps = 5 * 60 * 50;

// Null when there are no input devices. StartRecording then refuses to record; the other callers
// just skip their input work.
engine::InputState* InputLayer() {
  engine::InputDevices* devices = engine::InputDevices::Active();
  return devices ? &devices->state() : nullptr;
}

json SummaryJson(const RunSummary& s) {
  return {{"score", s.score},         {"coins", s.coins},     {"distance", s.distance}, {"closePasses", s.closePasses},
          {"end", s.end},             {"endStep", s.endStep}, {"crashSteps", s.crashSteps}};
}

// The values are listed by position, so their order has to follow RunCarryOver's fields, and a
// value added here needs its line in Apply too.
RunCarryOver CarryOverOf(const GameMgr& m) {
  return {m.police, m.addTime, m.menuBack, m.isShowSign, static_cast<int>(m.GameState()), m.startPlayTime, m.aiSpeed,
          m.aiNum};
}

// Serves both directions: the recorded values go in before a playback, the live session's come
// back after it.
void Apply(const RunCarryOver& c, GameMgr& m) {
  m.police = c.police;
  m.addTime = c.addTime;
  m.menuBack = c.menuBack;
  m.isShowSign = c.isShowSign;
  m.GameState(static_cast<GameState>(c.gameState));
  m.startPlayTime = c.startPlayTime;
  m.aiSpeed = c.aiSpeed;
  m.aiNum = c.aiNum;
}

// Every clock of the engine but the frame count, which routines kept across scenes count on.
void SetClocks(const engine::TimeState& to) {
  // The whole state is overwritten, so the frame count is taken out first and put back last.
  engine::TimeState& t = engine::Engine::Current().time();
  const int64_t frames = t.frameCount;
  t = to;
  t.frameCount = frames;
}

// The progress as the store holds it, read again into the records the game keeps in memory.
void ReloadProgress() {
  if (PlayerManager* players = PlayerManager::Instance()) players->player = Player();
  if (SetManager* settings = SetManager::Instance()) settings->set = Set();
  // Read, not written: the store is left exactly as it was.
  if (CarManager* cars = CarManager::Instance()) {
    // The count is read before the clear, and currentCar is dropped because it points into the
    // vector. Ids are rebuilt from 0 up, so a car's id is also its index, which the callers that
    // index cars by id rely on. The caller has to choose currentCar again.
    const size_t count = cars->cars.size();
    cars->currentCar = nullptr;
    cars->cars.clear();
    for (size_t id = 0; id < count; ++id) cars->cars.emplace_back(static_cast<int>(id));
  }
  if (MapManager* maps = MapManager::Instance()) {
    for (Map& map : maps->mapList) {
      // Each map is assigned in place, so pointers into mapList stay valid; its chosen type is
      // carried across the rebuild.
      const Map::Type type = map.type;
      map = Map(map.Id());
      map.type = type;
    }
  }
}

// The progress goes on in memory: the store keeps what it had, and its file is closed and left
// alone. Returns whether a file was open.
bool MoveProgressIntoMemory() {
  // Both the open state and a copy of the entries are taken before Close, so that the loop can put
  // the values back once no file stands behind them.
  const bool wasOpen = engine::PlayerPrefs::IsOpen();
  const std::vector<engine::PrefEntry> entries = engine::PlayerPrefs::Entries();
  engine::PlayerPrefs::Close();
  for (const engine::PrefEntry& e : entries) {
    switch (e.type) {
      case engine::PrefEntry::Type::Int: engine::PlayerPrefs::SetInt(e.key, static_cast<int>(e.intValue)); break;
      case engine::PrefEntry::Type::Float: engine::PlayerPrefs::SetFloat(e.key, e.floatValue); break;
      case engine::PrefEntry::Type::String: engine::PlayerPrefs::SetString(e.key, e.stringValue); break;
    }
  }
  return wasOpen;
}

// The recorded run's car, map, mode and settings, on the progress in memory.
void ApplyRecordedStart(const ReplayStart& s) {
  // Nothing is checked here: the managers must exist and the car and map indexes be in range,
  // which CanWatch has established by the time Watch calls this. It also has to follow
  // MoveProgressIntoMemory, so that whatever the setters store stays out of the player's file.
  CarManager& cars = *CarManager::Instance();
  MapManager& maps = *MapManager::Instance();
  SetManager& settings = *SetManager::Instance();
  Car& car = cars.cars[static_cast<size_t>(s.car)];
  cars.currentCar = &car;
  car.SpeedLevel(s.speedLevel);
  car.BrakeLevel(s.brakeLevel);
  car.FuelLevel(s.fuelLevel);
  car.AccLevel(s.accLevel);
  car.color = s.paint;
  cars.currentColor = s.paint;
  maps.currentMap = &maps.mapList[static_cast<size_t>(s.map)];
  maps.currentMap->type = static_cast<Map::Type>(s.mode);
  settings.ControlType(s.controlType);
  settings.CameraType(s.cameraPoint);
  settings.UseMirrors(s.mirrors);
  settings.SoundMute(s.mute);
  s.tuning.Put();
}

}  // namespace

// What a playback puts aside and gives back at its end.
struct ReplaySystem::Saved {
  engine::TimeState time;
  int screenWidth = 0;
  int screenHeight = 0;
  bool prefsOpen = false;
  // Ids rather than pointers, because ReloadProgress destroys the cars a pointer would refer to.
  // -1 means none was chosen.
  int car = -1;
  int map = -1;
  std::vector<Map::Type> mapTypes;
  std::optional<RunCarryOver> carryOver;
  // The devices' readings before the playback; nothing is held after it.
  engine::InputState::Readings readings;
  engine::Vector2 mousePosition;
};

// The argument is moved from first, so the store takes its folder from options_, which is declared
// before store_ and therefore already built.
ReplaySystem::ReplaySystem(Options options) : options_(std::move(options)), store_(options_.folder) {
  if (active) engine::Log::Error("A second replay system was created while one is running");
  active = this;
  // The callback holds this object, so the destructor removes the section. It adds nothing to the
  // report until a playback has ended, and Watch empties the outcome again.
  reportSection_ = engine::StateReport::Add([this](json& report) {
    if (!outcome_) return;
    report["replay"] = {{"source", outcome_->source},
                        {"frames", outcome_->frames},
                        {"matched", outcome_->matched()},
                        {"original", SummaryJson(outcome_->original)},
                        {"playback", SummaryJson(outcome_->playback)}};
  });
}

ReplaySystem::~ReplaySystem() {
  engine::StateReport::Remove(reportSection_);
  if (active == this) active = nullptr;
}

ReplaySystem* ReplaySystem::Active() { return active; }

// Loading counts as well, so the answer is already true between Watch and the moment the road
// scene is built.
bool ReplaySystem::Watching() { return active && (active->mode_ == Mode::Loading || active->mode_ == Mode::Playing); }

// Counted from the clock's value at the start of the run: with startSteps_ at 1200 and the clock
// at 1350 the answer is 150. A playback sets the clock to the recorded value first, so both runs
// number their steps alike.
int64_t ReplaySystem::RunStep() const {
  if (mode_ != Mode::Recording && mode_ != Mode::Playing) return -1;
  return engine::Engine::Current().time().physicsSteps - startSteps_;
}

// ---------------------------------------------------------------- the frame

std::optional<double> ReplaySystem::BeforeFrame(double measured) {
  if (mode_ != Mode::Playing) return delta_ = measured;
  // The end is noticed one call after the last frame. With three frames, nextFrame_ is 3 on the
  // fourth call, so the third has run in full before the summary is taken. Unless the host quits,
  // that fourth frame goes on with the measured length.
  if (nextFrame_ >= replay_.frames.size()) {
    EndPlayback();
    if (options_.quitAfterPlayback) return std::nullopt;
    return delta_ = measured;
  }
  const ReplayFrame& frame = replay_.frames[nextFrame_];
  engine::Screen::SetSize(frame.screenWidth, frame.screenHeight);
  // The frame is only looked at here; BeginFrame moves nextFrame_ on.
  if (engine::InputState* input = InputLayer()) input->Feed(replay_.EventsOf(frame), frame.readings);
  return delta_ = frame.delta;
}

void ReplaySystem::BeginFrame() {
  if (mode_ == Mode::Recording) {
    RecordFrame();
  } else if (mode_ == Mode::Playing && nextFrame_ < replay_.frames.size()) {
    // The index moves on before PlayFrame runs, so the frame number in its warning counts from
    // one.
    PlayFrame(replay_.frames[nextFrame_++]);
  }
}

void ReplaySystem::RecordFrame() {
  ReplayFrame& frame = replay_.frames.emplace_back();
  // The length BeforeFrame returned for this same frame.
  frame.delta = delta_;
  frame.screenWidth = engine::Screen::width();
  frame.screenHeight = engine::Screen::height();
  // All frames share one event list and each keeps its slice of it: with 40 events stored and 3
  // new ones, firstEvent is 40 and eventCount becomes 3.
  frame.firstEvent = static_cast<uint32_t>(replay_.events.size());
  if (const engine::InputState* input = InputLayer()) {
    const engine::InputState::FrameInput& in = input->recordedFrame();
    replay_.events.insert(replay_.events.end(), in.events.begin(), in.events.end());
    frame.readings = in.readings;
  }
  frame.eventCount = static_cast<uint32_t>(replay_.events.size()) - frame.firstEvent;
  if (arrived_.empty()) return;
  // More than a frame holds (it never happens) waits for the next.
  const auto due = arrived_.begin() + static_cast<std::ptrdiff_t>(std::min(arrived_.size(), ReplayFrame::kMaxHappenings));
  // The due entries are moved out before any effect runs, since an effect may call Deliver and so
  // grow arrived_ under the loop.
  std::vector<std::pair<Happening, std::function<void()>>> now(std::make_move_iterator(arrived_.begin()),
                                                                std::make_move_iterator(due));
  arrived_.erase(arrived_.begin(), due);
  // Everything is noted before the first effect runs. An effect may end the recording, which
  // empties replay_ and leaves frame dangling, so frame is not touched after this line.
  for (const auto& [happening, effect] : now) frame.happenings[frame.happeningCount++] = happening;
  for (auto& [happening, effect] : now) effect();
}

void ReplaySystem::PlayFrame(const ReplayFrame& frame) {
  // A window's own size never reaches a playback.
  engine::Screen::SetSize(frame.screenWidth, frame.screenHeight);
  for (const Happening happening : frame.arrived()) {
    // Await appends, so the first match is the one that has waited longest: two requests of the
    // same kind are answered in the order they were made.
    const auto waiting = std::find_if(awaited_.begin(), awaited_.end(), [&](const auto& a) { return a.first == happening; });
    if (waiting == awaited_.end()) {
      engine::Log::Warning("Replay: the run did not wait for what came in frame " + std::to_string(nextFrame_) +
                           "; the playback has left the recorded run");
      continue;
    }
    // Taken out of the queue before it is called, because the effect may itself call Await and
    // invalidate the iterator.
    auto effect = std::move(waiting->second);
    awaited_.erase(waiting);
    effect();
  }
}

// Adds exactly one pose per recorded step, so the index into ghost tells the step: entry 149 is
// where the car was after step 150.
void ReplaySystem::PhysicsStep() {
  if (mode_ != Mode::Recording) return;
  const GameMgr* run = GameMgr::Instance();
  const LineCarControl* car = run ? run->lineCarControl.get() : nullptr;
  if (car) {
    const engine::Transform* body = car->Body ? car->Body.get() : car->transform();
    replay_.ghost.push_back({body->position(), body->rotation()});
  } else {
    // With no car the last pose is repeated, or a default one at the start, to keep that count in
    // line with the steps.
    replay_.ghost.push_back(replay_.ghost.empty() ? GhostPose{} : replay_.ghost.back());
  }
}

// ---------------------------------------------------------------- the run

void ReplaySystem::RunBegins() {
  if (mode_ == Mode::Loading) {
    StartPlayback();
  } else if (mode_ == Mode::Idle) {
    StartRecording();
  }
}

// Only fixes the result. The mode stays as it is, so frames go on being recorded or played until
// the scene leaves or the frames run out.
void ReplaySystem::RunEnds() {
  if (mode_ == Mode::Recording || mode_ == Mode::Playing) TakeSummary();
}

// Does nothing while Loading, which is what lets Watch replace a road scene without its departure
// disturbing the replay about to start.
void ReplaySystem::RunLeaves() {
  if (mode_ == Mode::Recording) {
    Keep(FinishRecording());
  } else if (mode_ == Mode::Playing) {
    TakeSummary();
  }
}

// A run can hold several crashes, so each is appended; outside a run the step is -1 and nothing is
// noted.
void ReplaySystem::Crashed() {
  if (const int64_t step = RunStep(); step >= 0) crashSteps_.push_back(step);
}

void ReplaySystem::TimedOut() {
  if (const int64_t step = RunStep(); step >= 0) timeOutStep_ = step;
}

RunSummary ReplaySystem::Summary() const {
  RunSummary s;
  if (const GameMgr* m = GameMgr::Instance()) {
    s.score = m->score;
    s.coins = m->coins;
    s.distance = m->distance;
    s.closePasses = m->miss;
    // A timeout takes precedence over a crash, and a crash counts as the end only once the run is
    // over. With crashes at steps 300 and 900, an over run ends as "crash" at 900, while one still
    // going keeps "driving" and the current step.
    if (timeOutStep_) {
      s.end = "timeout";
      s.endStep = *timeOutStep_;
    } else if (m->over && !crashSteps_.empty()) {
      s.end = "crash";
      s.endStep = crashSteps_.back();
    }
  }
  // RunStep gives -1 once the mode is Idle, so the summary has to be taken before the mode
  // changes.
  if (s.end == "driving") s.endStep = RunStep();
  s.crashSteps = crashSteps_;
  return s;
}

// The first call wins: changes to the run manager after RunEnds no longer alter the result.
// Starting a recording or playback clears it.
void ReplaySystem::TakeSummary() {
  if (!summary_) summary_ = Summary();
}

void ReplaySystem::Deliver(Happening happening, std::function<void()> effect) {
  // Having no replay system counts as Idle, so the effect still runs.
  switch (active ? active->mode_ : Mode::Idle) {
    case Mode::Recording: active->arrived_.emplace_back(happening, std::move(effect)); break;
    case Mode::Idle: effect(); break;
    case Mode::Loading:
    case Mode::Playing: break;
  }
}

// In any other mode, Loading included, the effect is discarded without being run.
void ReplaySystem::Await(Happening happening, std::function<void()> effect) {
  if (active && active->mode_ == Mode::Playing) active->awaited_.emplace_back(happening, std::move(effect));
}

// ---------------------------------------------------------------- recording

void ReplaySystem::StartRecording() {
  GameMgr* run = GameMgr::Instance();
  const CarManager* cars = CarManager::Instance();
  const MapManager* maps = MapManager::Instance();
  const SetManager* settings = SetManager::Instance();
  engine::InputState* input = InputLayer();
  // Leaves the mode Idle, so the run is played unrecorded and Deliver keeps running effects at
  // once.
  if (!run || !cars || !cars->currentCar || !maps || !maps->currentMap || !settings || !input) return;

  replay_ = {};
  // Room for the first minutes of the run, so that recording does not stop play to grow it.
  replay_.frames.reserve(kReservedFrames);
  replay_.events.reserve(kReservedFrames);
  replay_.ghost.reserve(kReservedSteps);
  ReplayStart& s = replay_.start;
  // The run's own seed, so that it repeats whatever ran before it.
  s.seed = engine::Random::Source().Next();
  engine::Random::Seed(s.seed);
  // The id doubles as the index into mapList when the run is watched.
  s.map = maps->currentMap->Id();
  s.mode = static_cast<int>(maps->currentMap->type);
  const Car& car = *cars->currentCar;
  s.car = car.id;
  s.speedLevel = car.SpeedLevel();
  s.brakeLevel = car.BrakeLevel();
  s.fuelLevel = car.FuelLevel();
  s.accLevel = car.AccLevel();
  s.paint = car.color;
  s.controlType = settings->ControlType();
  s.cameraPoint = settings->CameraType();
  s.mirrors = settings->UseMirrors();
  s.mute = settings->SoundMute();
  s.tuning = TiltTuning::Load();
  s.carryOver = CarryOverOf(*run);
  s.time = engine::Engine::Current().time();
  s.screenWidth = engine::Screen::width();
  s.screenHeight = engine::Screen::height();
  s.input = input->Save();
  input->SetTape(engine::InputState::Tape::Recording);

  mode_ = Mode::Recording;
  startSteps_ = s.time.physicsSteps;
  summary_.reset();
  crashSteps_.clear();
  timeOutStep_.reset();
  arrived_.clear();
}

Replay ReplaySystem::FinishRecording() {
  // Comes first, while the mode is still Recording and RunStep has a meaning.
  TakeSummary();
  replay_.summary = *summary_;
  if (engine::InputState* input = InputLayer()) input->SetTape(engine::InputState::Tape::Off);
  // What came too late for the run still takes effect.
  for (auto& [happening, effect] : std::exchange(arrived_, {})) effect();
  mode_ = Mode::Idle;
  return std::exchange(replay_, {});
}

void ReplaySystem::Keep(Replay run) {
  if (!options_.folder.empty()) store_.Save(std::move(run));
}

// ---------------------------------------------------------------- watching

bool ReplaySystem::WatchCurrentRun(std::string& error) {
  if (mode_ != Mode::Recording) {
    error = "no run is being recorded";
    return false;
  }
  RunEnds();
  Replay run = FinishRecording();
  // Keep gets a copy because the run itself is moved into Watch next; it is saved even if Watch
  // then refuses it.
  Keep(run);
  return Watch(std::move(run), "the last run", error);
}

bool ReplaySystem::Watch(Replay replay, std::string source, std::string& error) {
  // Checked before anything is changed, so a refused replay leaves a recording in progress
  // untouched.
  if (!CanWatch(replay.start, error)) return false;
  // The recording is closed while the managers still hold its own values, since the summary is
  // read from them. Coming from WatchCurrentRun the mode is already Idle.
  if (mode_ == Mode::Recording) Keep(FinishRecording());
  // The order matters from here: the live choices are copied, then the progress leaves its file,
  // and only then does the recorded start overwrite both.
  saved_ = PutLiveSessionAside();
  saved_->prefsOpen = MoveProgressIntoMemory();
  ApplyRecordedStart(replay.start);

  replay_ = std::move(replay);
  source_ = std::move(source);
  outcome_.reset();
  // Set before the load, so the departing scene's RunLeaves is ignored and the new scene's
  // RunBegins starts the playback.
  mode_ = Mode::Loading;
  engine::SceneManager::LoadScene("Play" + std::to_string(replay_.start.map));
  engine::Log::Info("Replay: playing " + source_ + " (" + std::to_string(replay_.frames.size()) + " frames)");
  return true;
}

bool ReplaySystem::CanWatch(const ReplayStart& s, std::string& error) const {
  if (mode_ == Mode::Loading || mode_ == Mode::Playing) {
    error = "a replay is playing already";
    return false;
  }
  const MapManager* maps = MapManager::Instance();
  const CarManager* cars = CarManager::Instance();
  if (!maps || !cars || !SetManager::Instance() || !GameMgr::Instance()) {
    error = "the game has not started";
    return false;
  }
  // Map and car are used as indexes later, so with four maps 0 to 3 pass. Mode passes up to and
  // including Map::Type::No.
  if (s.map < 0 || s.map >= static_cast<int>(maps->mapList.size()) || s.car < 0 ||
      s.car >= static_cast<int>(cars->cars.size()) || s.mode < 0 || s.mode > static_cast<int>(Map::Type::No)) {
    error = "it names a map, mode or car this game does not have";
    return false;
  }
  return true;
}

std::unique_ptr<ReplaySystem::Saved> ReplaySystem::PutLiveSessionAside() {
  const MapManager& maps = *MapManager::Instance();
  const CarManager& cars = *CarManager::Instance();
  auto saved = std::make_unique<Saved>();
  saved->time = engine::Engine::Current().time();
  saved->screenWidth = engine::Screen::width();
  saved->screenHeight = engine::Screen::height();
  saved->car = cars.currentCar ? cars.currentCar->id : -1;
  saved->map = maps.currentMap ? maps.currentMap->Id() : -1;
  for (const Map& map : maps.mapList) saved->mapTypes.push_back(map.type);
  saved->carryOver = CarryOverOf(*GameMgr::Instance());
  if (const engine::InputState* input = InputLayer()) {
    // Only the readings and the pointer's place are kept from the snapshot.
    const engine::InputState::Snapshot now = input->Save();
    saved->readings = now.readings;
    saved->mousePosition = now.mousePosition;
  }
  return saved;
}

void ReplaySystem::StartPlayback() {
  const ReplayStart& s = replay_.start;
  engine::Random::Seed(s.seed);
  if (GameMgr* run = GameMgr::Instance()) Apply(s.carryOver, *run);
  // Sets the step clock to the very value startSteps_ takes below, so RunStep starts from 0 again.
  SetClocks(s.time);
  engine::Screen::SetSize(s.screenWidth, s.screenHeight);
  if (engine::InputState* input = InputLayer()) {
    input->Restore(s.input);
    input->SetTape(engine::InputState::Tape::Playing);
  }
  mode_ = Mode::Playing;
  startSteps_ = s.time.physicsSteps;
  nextFrame_ = 0;
  summary_.reset();
  crashSteps_.clear();
  timeOutStep_.reset();
  awaited_.clear();
}

void ReplaySystem::EndPlayback() {
  // Needs the mode still Playing. The outcome then copies what it needs out of replay_, which
  // RestoreAfterPlayback empties.
  TakeSummary();
  outcome_ = Outcome{source_, replay_.summary, *summary_, replay_.frames.size()};
  engine::Log::Info(std::string("Replay: ") + (outcome_->matched() ? "the playback matched " : "the playback differs from ") +
                    source_);
  mode_ = Mode::Idle;
  if (!options_.quitAfterPlayback) RestoreAfterPlayback();
}

void ReplaySystem::RestoreAfterPlayback() {
  Saved& saved = *saved_;
  if (engine::InputState* input = InputLayer()) {
    // Nothing the replay held is held any more; the player's own devices speak again.
    engine::InputState::Snapshot idle;
    idle.readings = saved.readings;
    idle.mousePosition = saved.mousePosition;
    input->Restore(idle);
    input->SetTape(engine::InputState::Tape::Off);
  }
  const int64_t steps = engine::Engine::Current().time().physicsSteps - startSteps_;
  const engine::TimeState played = engine::Engine::Current().time();
  // The clocks go on from where they were before the playback, as long as it lasted.
  engine::TimeState resumed = saved.time;
  // The replay's own duration is added to the saved clock: saved at 100 s, with a replay running
  // from 40 s to 70 s, it resumes at 130 s.
  resumed.realtime += played.realtime - replay_.start.time.realtime;
  resumed.unscaledElapsed += played.unscaledElapsed - replay_.start.time.unscaledElapsed;
  resumed.elapsed += played.elapsed - replay_.start.time.elapsed;
  resumed.physicsSteps += steps;
  // Worked out from the step count instead of added up, so the two agree: 6000 steps of 0.02 s
  // make 120 s.
  resumed.fixedElapsed = static_cast<double>(resumed.physicsSteps) * resumed.fixedDeltaTime;
  resumed.timeScale = 1.0f;
  SetClocks(resumed);
  engine::Screen::SetSize(saved.screenWidth, saved.screenHeight);

  // Drops the playback's progress. The player's file has to be open again before ReloadProgress,
  // which fills the managers from whatever the store then holds.
  engine::PlayerPrefs::Close();
  if (saved.prefsOpen && !options_.prefsFile.empty()) engine::PlayerPrefs::Open(options_.prefsFile);
  ReloadProgress();
  if (CarManager* cars = CarManager::Instance(); cars && !cars->cars.empty()) {
    // Looked up only now, since the reload rebuilt the vector. A saved -1 falls back to the first
    // car.
    cars->currentCar = &cars->cars[static_cast<size_t>(std::max(saved.car, 0))];
    cars->currentColor = cars->currentCar->color;
  }
  if (MapManager* maps = MapManager::Instance()) {
    for (size_t i = 0; i < maps->mapList.size() && i < saved.mapTypes.size(); ++i) maps->mapList[i].type = saved.mapTypes[i];
    if (saved.map >= 0) maps->currentMap = &maps->mapList[static_cast<size_t>(saved.map)];
  }
  if (GameMgr* run = GameMgr::Instance(); run && saved.carryOver) {
    Apply(*saved.carryOver, *run);
    run->menuBack = false;  // back on the garage screen
  }
  // The reference saved dies here, so nothing below may use it.
  saved_.reset();
  replay_ = {};
  awaited_.clear();
  // The mode is already Idle, so the road scene's RunLeaves neither records nor summarises
  // anything.
  engine::SceneManager::LoadScene(0);
}
