/*
 * Plays an ad network on the engine's clock, with no server behind it. Calls on the ad objects
 * change a slot in the shared Core and put steps into its schedule; none of them raises an event
 * itself. Once a frame, BeginFrame lets Core perform the due steps in time order under its mutex,
 * then runs the resulting callbacks and the queued main-thread actions with the mutex released.
 * Render draws from a snapshot of the same slots. The ad objects share ownership of Core, so they
 * may outlive the network, whose destructor only stops it.
 */
#include "engine/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StateReport.h"
#include "engine/core/Time.h"
#include "engine/services/AdUnitBehaviour.h"

namespace engine {
namespace {

// Frame times are sums of frame lengths: a step due "now" may be a rounding error late.
constexpr double kClockSlack = 1e-9;
constexpr const char* kAdapterName = "SimulatedAdNetwork";

enum class Kind { Banner, Interstitial, Rewarded };
// A load goes from Loading to Loaded or Failed, a full-screen show from Loaded through Showing to
// Closed, or to Idle when it is refused. Banners stay Loaded while on screen; hiding them changes
// `visible` only.
enum class State { Idle, Loading, Loaded, Failed, Showing, Closed };

const char* Name(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "banner";
    case Kind::Interstitial: return "interstitial";
    case Kind::Rewarded: return "rewarded";
  }
  return "banner";
}

const char* Name(State state) {
  switch (state) {
    case State::Idle: return "idle";
    case State::Loading: return "loading";
    case State::Loaded: return "loaded";
    case State::Failed: return "failed";
    case State::Showing: return "showing";
    case State::Closed: return "closed";
  }
  return "idle";
}

const char* Title(Kind kind) {
  switch (kind) {
    case Kind::Banner: return "Banner";
    case Kind::Interstitial: return "Interstitial";
    case Kind::Rewarded: return "Rewarded";
  }
  return "Banner";
}

// What falls due on the network's clock.
enum class Step {
  Initialize,  // an initialisation was asked for
  InitDone,
  Load,        // a load was asked for
  LoadAnswer,  // the network answers it
  FailLoad,    // a load refused at once
  Open,        // a show was asked for
  FailShow,    // a show refused at once
  Impression,
  Reward,
  Close,
  OpenPage,  // a banner was tapped
};

// The initialisation steps use object 0. `generation` is compared with the slot's load or show
// generation when the step runs; refusals and page openings leave it 0 and are not compared. Only
// the two refusals carry an error.
struct Scheduled {
  double due = 0.0;
  uint64_t order = 0;  // steps due at one time happen in the order they were scheduled
  Step step = Step::Initialize;
  int object = 0;
  uint64_t generation = 0;
  AdError error;
};

// One ad object as the network sees it.
struct Slot {
  Kind kind = Kind::Banner;
  std::string unitId;
  AdSize size;
  AdPosition position = AdPosition::Bottom;
  // Weak, so that a slot does not keep the events alive; each queued callback holds them strongly
  // until it is gone.
  std::weak_ptr<AdEvents> events;
  State state = State::Idle;
  // Each load and each show starts a generation; steps of an older one come to nothing.
  uint64_t loadGeneration = 0;
  uint64_t showGeneration = 0;
  AdUnitBehaviour behaviour;  // read at the latest load
  // The time on the engine's clock at which the reward falls due; Snapshot counts down to it.
  double rewardAt = 0.0;
  bool rewarded = false;
  // A close by the player is already scheduled; further ones are ignored until it is performed.
  bool closing = false;
  // Banners: shown unless hidden; one impression per load, counted once it is on screen.
  bool visible = true;
  bool impressionScheduled = false;
  bool impressionDone = false;
  // A tap waits for its OpenPage step; further taps are ignored until then.
  bool pageAsked = false;
};

// What the report keeps of a unit id.
struct Tally {
  // Tallies are kept by unit id and outlive the slots, so a destroyed ad still appears in the
  // report.
  Kind kind = Kind::Banner;
  int latestObject = 0;
  AdRequest::Extras extras;
  int loads = 0;
  int shows = 0;
};

}  // namespace

struct SimulatedAdNetwork::Core {
  explicit Core(bool headless) : behaviours(headless) {}

  // Guards the mutable state below and is not recursive. Code that runs inside Advance must not
  // call a method that locks, such as Alive or Load.
  mutable std::mutex mutex;
  // Taken from the thread that constructs the network, so that has to be the main thread.
  const std::thread::id mainThread = std::this_thread::get_id();
  double frameTime = 0.0;  // the engine's real time at the start of the latest frame
  bool running = true;

  // Stays Pending for good when the settings give no initialisation time; the callbacks then wait
  // in `initCallbacks`.
  enum class Init { NotStarted, Pending, Done };
  Init init = Init::NotStarted;
  double initSeconds = 0.0;
  std::vector<InitCallback> initCallbacks;

  AdBehaviourSettings behaviours;
  std::map<int, Slot> slots;
  // Ids start at 1 because 0 means "none", and are not reused, so a step left over from a
  // destroyed object cannot reach a newer one.
  int nextObject = 1;
  // The object whose full-screen ad, or banner page, covers the screen; 0 when none.
  int fullScreen = 0;
  std::vector<Scheduled> schedule;
  uint64_t nextOrder = 1;
  std::vector<Action> mainThreadActions;
  std::map<std::string, Tally, std::less<>> tallies;

  // The time of a call: the engine's clock on the main thread, else that of the frame under way.
  double Now() const {
    if (std::this_thread::get_id() == mainThread && Engine::Exists()) return Time::RealtimeSinceStartup();
    return frameTime;
  }

  // Appends without sorting, as NextDue searches for the earliest. The caller holds the lock.
  void Schedule(double due, Step step, int object, uint64_t generation = 0, AdError error = {}) {
    schedule.push_back({due, nextOrder++, step, object, generation, std::move(error)});
  }

  // The pointer is good only while the lock is held, since Destroy may erase the slot from another
  // thread.
  Slot* Find(int object) {
    const auto it = slots.find(object);
    return it == slots.end() ? nullptr : &it->second;
  }

  // Called while an ad object is being constructed. The tally is made here too, so the report
  // lists a unit before its first load.
  int Create(Kind kind, std::string unitId, std::shared_ptr<AdEvents> events, AdSize size = {},
             AdPosition position = AdPosition::Bottom) {
    std::lock_guard lock(mutex);
    const int object = nextObject++;
    Slot& slot = slots[object];
    slot.kind = kind;
    slot.unitId = std::move(unitId);
    slot.size = size;
    slot.position = position;
    slot.events = events;
    TallyOf(slot, object);
    return object;
  }

  // Makes `object` the one whose state is reported for the unit. The counts add up over all
  // objects with that id: two objects loading once each give 2 loads.
  Tally& TallyOf(const Slot& slot, int object) {
    Tally& tally = tallies[slot.unitId];
    tally.kind = slot.kind;
    tally.latestObject = object;
    return tally;
  }

  // --- what the ad objects ask for (any thread) ---

  void Load(int object, const AdRequest& request) {
    std::lock_guard lock(mutex);
    Slot* slot = Find(object);
    if (!running || !slot) return;
    Tally& tally = TallyOf(*slot, object);
    ++tally.loads;
    tally.extras = request.extras();
    // A running show is left untouched: moving it to Loading would make its impression and reward
    // steps come to nothing. The refusal is scheduled, so the event comes from a later BeginFrame
    // and not from inside this call.
    if (slot->state == State::Showing) {
      Schedule(Now(), Step::FailLoad, object, 0, {AdError::kAnotherAdShowing, "The ad is showing; load again once it has closed."});
      return;
    }
    // A banner on screen disappears here until the new load succeeds, since Snapshot takes only
    // loaded ones.
    slot->state = State::Loading;
    slot->impressionScheduled = false;
    slot->impressionDone = false;
    // Two loads before a frame leave steps of generations 1 and 2, say; the slot is at 2, so only
    // the second is answered.
    Schedule(Now(), Step::Load, object, ++slot->loadGeneration);
  }

  void Show(int object) {
    std::lock_guard lock(mutex);
    Slot* slot = Find(object);
    if (!running || !slot) return;
    ++TallyOf(*slot, object).shows;
    if (slot->kind == Kind::Banner) {
      slot->visible = true;
      // Does nothing when the banner is not loaded yet; AnswerLoad schedules the impression then.
      ScheduleBannerImpression(*slot, object, Now());
      return;
    }
    if (slot->state != State::Loaded) {
      Schedule(Now(), Step::FailShow, object, 0, {AdError::kNotReady, "The ad is not loaded."});
      return;
    }
    // Set at once rather than in Open, so a second Show before the next frame is refused as not
    // ready. A show uses up its load, whether it opens or not.
    slot->state = State::Showing;
    Schedule(Now(), Step::Open, object, ++slot->showGeneration);
  }

  void Hide(int object) {
    std::lock_guard lock(mutex);
    // A scheduled impression stays in the schedule. If the banner is visible again by the time it
    // falls due, it still counts.
    if (Slot* slot = Find(object)) slot->visible = false;
  }

  bool Alive(int object) const {  // any thread
    std::lock_guard lock(mutex);
    return slots.contains(object);
  }

  // False from the moment Show is accepted, and for a destroyed object.
  bool IsLoaded(int object) const {
    std::lock_guard lock(mutex);
    const auto it = slots.find(object);
    return it != slots.end() && it->second.state == State::Loaded;
  }

  // May be called repeatedly, as the ad objects' destructors do after an explicit Destroy. Steps
  // still scheduled find no slot and are dropped. An ad that covers the screen gives it up without
  // a closed event.
  void Destroy(int object) {
    std::lock_guard lock(mutex);
    slots.erase(object);
    if (fullScreen == object) fullScreen = 0;
  }

  // --- what the player does to the test ads (main thread) ---

  void PlayerClosed(int object) {
    std::lock_guard lock(mutex);
    Slot* slot = Find(object);
    if (!slot || fullScreen != object || slot->closing) return;
    slot->closing = true;
    // Also closes a banner's page: a banner's show generation stays 0, so the comparison in Close
    // holds.
    Schedule(Now(), Step::Close, object, slot->showGeneration);
  }

  void PlayerTappedBanner(int object) {
    std::lock_guard lock(mutex);
    Slot* slot = Find(object);
    if (!slot || slot->pageAsked || fullScreen != 0) return;
    slot->pageAsked = true;
    Schedule(Now(), Step::OpenPage, object);
  }

  // --- the network's work at the start of a frame (main thread, under the lock) ---

  void ScheduleBannerImpression(Slot& slot, int object, double from) {
    // Called both when a load succeeds and on each Show, so the two flags keep one load from
    // counting twice.
    if (slot.state != State::Loaded || !slot.visible || slot.impressionScheduled || slot.impressionDone) return;
    slot.impressionScheduled = true;
    // With `from` 2.0 and a delay of 1.0 the step falls due at 3.0. It carries the load
    // generation, so a newer load voids it.
    Schedule(from + slot.behaviour.impressionSeconds, Step::Impression, object, slot.loadGeneration);
  }

  // Takes the earliest step due by `now`, if any.
  std::optional<Scheduled> NextDue(double now) {
    // Among steps due at 1.0 with order 5, 1.0 with order 3 and 0.5 with order 9, the last is
    // taken first, then order 3, then order 5.
    const auto earliest = std::min_element(schedule.begin(), schedule.end(), [](const Scheduled& a, const Scheduled& b) {
      return a.due < b.due || (a.due == b.due && a.order < b.order);
    });
    if (earliest == schedule.end() || earliest->due > now + kClockSlack) return std::nullopt;
    // Moved out and erased before it is performed, because performing it may add to `schedule` and
    // invalidate the iterator.
    Scheduled due = std::move(*earliest);
    schedule.erase(earliest);
    return due;
  }

  // Every step due by `now`, steps they schedule included, with the callbacks they make.
  std::vector<AdCallbackThread::Callback> Advance(double now) {
    std::lock_guard lock(mutex);
    // Set before the steps run, as Open measures its delays from it.
    frameTime = now;
    std::vector<AdCallbackThread::Callback> callbacks;
    while (std::optional<Scheduled> due = NextDue(now)) Perform(*due, callbacks);
    // Returned rather than run here: each callback locks the mutex through Alive, which would
    // deadlock under this lock.
    return callbacks;
  }

  // The callbacks a step makes for one object. Its events travel with each callback, which still
  // asks before it runs: an earlier callback of the batch may have destroyed the object.
  struct Calls {
    const Core& core;
    int object;
    std::shared_ptr<AdEvents> events;
    std::vector<AdCallbackThread::Callback>& out;

    // The argument types come from the signal alone, and what is passed converts to them. The
    // callback keeps copies, since it runs after the step has ended and the slot may have changed.
    template <class... Args>
    void operator()(Signal<Args...> AdEvents::*signal, std::type_identity_t<Args>... args) {
      out.push_back([&core = core, object = object, events = events, signal, args...] {
        if (core.Alive(object)) ((*events).*signal).Invoke(args...);
      });
    }
  };

  void Perform(const Scheduled& s, std::vector<AdCallbackThread::Callback>& callbacks) {
    // The initialisation steps belong to no slot and must be handled before the lookup.
    if (s.step == Step::Initialize) return StartInitialisation(s.due);
    if (s.step == Step::InitDone) return FinishInitialisation(callbacks);
    Slot* slot = Find(s.object);
    if (!slot) return;
    // A live slot's object is alive, and so are its events.
    Calls call{*this, s.object, slot->events.lock(), callbacks};
    assert(call.events);
    switch (s.step) {
      case Step::Load: return StartLoad(*slot, s);
      case Step::LoadAnswer: return AnswerLoad(*slot, s, call);
      case Step::FailLoad: return call(&AdEvents::failedToLoad, s.error);
      case Step::Open: return Open(*slot, s, call);
      case Step::FailShow: return call(&AdEvents::failedToShow, s.error);
      case Step::Impression: return CountImpression(*slot, s, call);
      case Step::Reward: return Reward(*slot, s, call);
      case Step::Close: return Close(*slot, s, call);
      case Step::OpenPage: return OpenPage(*slot, s, call);
      case Step::Initialize:
      case Step::InitDone: return;
    }
  }

  void StartLoad(Slot& slot, const Scheduled& s) {
    if (s.generation != slot.loadGeneration) return;
    slot.behaviour = behaviours.ForUnit(slot.unitId);
    // The slot stays Loading until another load is asked for.
    if (slot.behaviour.load == AdUnitBehaviour::Answer::Never) return;
    // Counted from the step's own time, not the frame's. A load due at 1.0 with a latency of 0.5
    // is both started and answered in a single frame at 2.0.
    Schedule(s.due + slot.behaviour.latencySeconds, Step::LoadAnswer, s.object, s.generation);
  }

  void AnswerLoad(Slot& slot, const Scheduled& s, Calls& call) {
    if (s.generation != slot.loadGeneration) return;
    if (slot.behaviour.load == AdUnitBehaviour::Answer::Fail) {
      const AdError& error = slot.behaviour.loadError;
      slot.state = State::Failed;
      Log::Info("Ad network: " + slot.unitId + " failed to load: " + std::to_string(error.code) + " " + error.message);
      call(&AdEvents::failedToLoad, error);
      return;
    }
    slot.state = State::Loaded;
    Log::Info("Ad network: " + slot.unitId + " loaded");
    call(&AdEvents::loaded);
    // A hidden banner gets no impression here; its next Show schedules it.
    if (slot.kind == Kind::Banner) ScheduleBannerImpression(slot, s.object, s.due);
  }

  void Open(Slot& slot, const Scheduled& s, Calls& call) {
    if (s.generation != slot.showGeneration || slot.state != State::Showing) return;
    std::optional<AdError> refusal = slot.behaviour.showError;
    // Replaces an error set for the unit: a covered screen is the reason reported when both apply.
    if (fullScreen != 0) refusal = AdError{AdError::kAnotherAdShowing, "Another full-screen ad is showing."};
    if (refusal) {
      // The load is spent, so the ad must be loaded again before another show.
      slot.state = State::Idle;
      Log::Info("Ad network: " + slot.unitId + " failed to show: " + std::to_string(refusal->code) + " " + refusal->message);
      call(&AdEvents::failedToShow, *refusal);
      return;
    }
    fullScreen = s.object;
    slot.rewarded = false;
    slot.closing = false;
    const AdUnitBehaviour& b = slot.behaviour;
    // Its delays count from the frame it comes up in.
    const double openedAt = frameTime;
    Log::Info("Ad network: " + slot.unitId + " opened");
    call(&AdEvents::opening);
    Schedule(openedAt + b.impressionSeconds, Step::Impression, s.object, s.generation);
    if (slot.kind == Kind::Rewarded) {
      slot.rewardAt = openedAt + b.rewardSeconds;
      // Scheduled after the impression and before the close, so at equal times the order is
      // impression, reward, close, and the reward is still earned.
      Schedule(slot.rewardAt, Step::Reward, s.object, s.generation);
    }
    // Without a closing time the ad stays up until the player closes it.
    if (b.closeSeconds) Schedule(openedAt + *b.closeSeconds, Step::Close, s.object, s.generation);
  }

  void CountImpression(Slot& slot, const Scheduled& s, Calls& call) {
    if (slot.kind == Kind::Banner) {
      // Leaves before clearing the flag, which by now belongs to the newer load.
      if (s.generation != slot.loadGeneration) return;
      slot.impressionScheduled = false;
      // Hidden before it counted: the next show counts it.
      if (slot.state != State::Loaded || !slot.visible) return;
      slot.impressionDone = true;
    } else if (s.generation != slot.showGeneration || slot.state != State::Showing) {
      return;  // closed before it counted
    }
    call(&AdEvents::impressionRecorded);
    call(&AdEvents::paid, slot.behaviour.paid);
  }

  void Reward(Slot& slot, const Scheduled& s, Calls& call) {
    // An ad closed before its reward fell due is no longer Showing and earns nothing.
    if (s.generation != slot.showGeneration || slot.state != State::Showing) return;
    slot.rewarded = true;
    Log::Info("Ad network: " + slot.unitId + " earned its reward");
    call(&AdEvents::userEarnedReward, slot.behaviour.reward);
  }

  void Close(Slot& slot, const Scheduled& s, Calls& call) {
    // The player's close and the timed one may both be scheduled. The first frees the screen, and
    // the second then finds it free, or the slot in a newer show.
    if (s.generation != slot.showGeneration || fullScreen != s.object) return;
    fullScreen = 0;
    slot.closing = false;
    // What was still to come of this show finds it closed.
    if (slot.kind != Kind::Banner) slot.state = State::Closed;
    Log::Info("Ad network: " + slot.unitId + " closed");
    call(&AdEvents::closed);
  }

  void OpenPage(Slot& slot, const Scheduled& s, Calls& call) {
    // Cleared even when the page does not open, or the banner would ignore later taps. The
    // conditions are checked again because an ad may have opened, or the banner been hidden, since
    // the tap.
    slot.pageAsked = false;
    if (fullScreen != 0 || slot.state != State::Loaded || !slot.visible) return;
    fullScreen = s.object;
    call(&AdEvents::opening);
  }

  void StartInitialisation(double at) {
    const std::optional<double> seconds = behaviours.InitSeconds();
    if (!seconds) {
      Log::Info("Ad network: initialising; it will never be ready (adnet.initSeconds)");
      return;
    }
    initSeconds = *seconds;
    Log::Info("Ad network: initialising");
    Schedule(at + *seconds, Step::InitDone, 0);
  }

  // Also runs for an Initialize call made after the network was ready. Every waiting callback is
  // taken at once, so a second such step in the same frame finds none left.
  void FinishInitialisation(std::vector<AdCallbackThread::Callback>& callbacks) {
    if (init != Init::Done) Log::Info("Ad network: ready");
    init = Init::Done;
    AdInitStatus status;
    status.adapters[kAdapterName] = {true, "Simulated ad network", initSeconds};
    for (InitCallback& onComplete : initCallbacks) {
      callbacks.push_back([onComplete = std::move(onComplete), status] { onComplete(status); });
    }
    initCallbacks.clear();
  }

  // What the screen shows now.
  void Snapshot(double now, std::optional<TestAdScreen::FullScreen>& full, std::vector<TestAdScreen::Banner>& banners) const {
    std::lock_guard lock(mutex);
    for (const auto& [object, slot] : slots) {
      // Never true while nothing covers the screen, since no object has id 0; `full` then stays
      // empty.
      if (object == fullScreen) {
        full = TestAdScreen::FullScreen{object, Title(slot.kind), slot.unitId, std::nullopt};
        // With the reward due at 15.0 and `now` at 12.5 this gives 2.5. It is held at 0 once
        // earned or overdue, and left empty for other kinds.
        if (slot.kind == Kind::Rewarded) full->rewardIn = slot.rewarded ? 0.0 : std::max(0.0, slot.rewardAt - now);
      }
      if (slot.kind == Kind::Banner && slot.state == State::Loaded && slot.visible) {
        banners.push_back({object, slot.unitId, slot.size, slot.position});
      }
    }
  }
};

// The ad objects: thin handles on the network's state, safe to outlive the network.
class SimulatedAdNetwork::Banner final : public BannerView {
 public:
  Banner(std::shared_ptr<Core> core, std::string unitId, AdSize size, AdPosition position)
      : BannerView(std::move(unitId)), core_(std::move(core)), object_(core_->Create(Kind::Banner, this->unitId(), events_, size, position)) {}
  // The class is final, so this virtual call in the destructor reaches the Destroy below.
  ~Banner() override { Destroy(); }

  void LoadAd(const AdRequest& request) override { core_->Load(object_, request); }
  void Show() override { core_->Show(object_); }
  void Hide() override { core_->Hide(object_); }
  void Destroy() override { core_->Destroy(object_); }

 private:
  // Must stay declared before `object_`, whose initialiser calls Create through it.
  std::shared_ptr<Core> core_;
  int object_;
};

// One template serves both full-screen kinds; the interface decides which kind the slot gets.
template <class Interface>
class SimulatedAdNetwork::FullScreen final : public Interface {
 public:
  FullScreen(std::shared_ptr<Core> core, std::string unitId)
      : Interface(std::move(unitId)),
        core_(std::move(core)),
        object_(core_->Create(std::is_same_v<Interface, RewardedAd> ? Kind::Rewarded : Kind::Interstitial, this->unitId(),
                              this->events_)) {}
  ~FullScreen() override { Destroy(); }

  void Load(const AdRequest& request) override { core_->Load(object_, request); }
  bool IsLoaded() const override { return core_->IsLoaded(object_); }
  void Show() override { core_->Show(object_); }
  void Destroy() override { core_->Destroy(object_); }

 private:
  std::shared_ptr<Core> core_;
  int object_;
};

// The screen's callbacks hold Core itself, not this object.
SimulatedAdNetwork::SimulatedAdNetwork(Options options)
    : core_(std::make_shared<Core>(options.headless)),
      screen_([core = core_](int object) { core->PlayerClosed(object); },
              [core = core_](int object) { core->PlayerTappedBanner(object); }) {
  reportSection_ = StateReport::Add([this](nlohmann::json& report) { report["adNetwork"] = Report(); });
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  // The section's function uses `this`, so it must be gone before the members are.
  StateReport::Remove(reportSection_);
  std::lock_guard lock(core_->mutex);
  // Ad objects that outlive the network ask for nothing more.
  core_->running = false;
  core_->schedule.clear();
  core_->mainThreadActions.clear();
}

void SimulatedAdNetwork::Initialize(InitCallback onComplete) {
  std::lock_guard lock(core_->mutex);
  if (onComplete) core_->initCallbacks.push_back(std::move(onComplete));
  switch (core_->init) {
    case Core::Init::NotStarted:
      core_->init = Core::Init::Pending;
      core_->Schedule(core_->Now(), Step::Initialize, 0);
      break;
    case Core::Init::Pending: break;
    // The callback still comes through the schedule, from a later BeginFrame, and never from
    // inside this call.
    case Core::Init::Done: core_->Schedule(core_->Now(), Step::InitDone, 0); break;
  }
}

void SimulatedAdNetwork::RunOnMainThread(Action action) {
  // Dropped here because BeginFrame calls the actions unchecked.
  if (!action) return;
  std::lock_guard lock(core_->mutex);
  core_->mainThreadActions.push_back(std::move(action));
}

std::unique_ptr<BannerView> SimulatedAdNetwork::CreateBannerView(std::string unitId, AdSize size, AdPosition position) {
  return std::make_unique<Banner>(core_, std::move(unitId), size, position);
}

std::unique_ptr<InterstitialAd> SimulatedAdNetwork::CreateInterstitialAd(std::string unitId) {
  return std::make_unique<FullScreen<InterstitialAd>>(core_, std::move(unitId));
}

std::unique_ptr<RewardedAd> SimulatedAdNetwork::CreateRewardedAd(std::string unitId) {
  return std::make_unique<FullScreen<RewardedAd>>(core_, std::move(unitId));
}

void SimulatedAdNetwork::BeginFrame() {
  callbacks_.Run(core_->Advance(Time::RealtimeSinceStartup()));
  std::vector<Action> actions;
  {
    std::lock_guard lock(core_->mutex);
    // Swapped out so that the actions run without the lock and may use the network. What they
    // queue themselves waits for the next frame.
    actions.swap(core_->mainThreadActions);
  }
  for (Action& action : actions) action();
}

void SimulatedAdNetwork::Render() {
  std::optional<TestAdScreen::FullScreen> full;
  std::vector<TestAdScreen::Banner> banners;
  core_->Snapshot(Time::RealtimeSinceStartup(), full, banners);
  // Drawn after Snapshot has released the lock, which the screen's own callbacks take.
  screen_.Present(full, banners);
}

nlohmann::json SimulatedAdNetwork::Report() const {
  std::lock_guard lock(core_->mutex);
  nlohmann::json units = nlohmann::json::object();
  for (const auto& [unitId, tally] : core_->tallies) {
    const auto slot = core_->slots.find(tally.latestObject);
    const char* state = "destroyed";
    if (slot != core_->slots.end()) {
      const Slot& s = slot->second;
      // Banners never enter State::Showing, so a loaded, visible one is reported as showing here.
      state = s.kind == Kind::Banner && s.state == State::Loaded && s.visible ? "showing" : Name(s.state);
    }
    units[unitId] = {{"kind", Name(tally.kind)},
                     {"state", state},
                     {"extras", tally.extras},
                     {"loads", tally.loads},
                     {"shows", tally.shows}};
  }
  return {{"initialised", core_->init == Core::Init::Done}, {"units", units}};
}

}  // namespace engine
