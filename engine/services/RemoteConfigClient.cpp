#include "engine/services/RemoteConfigClient.h"

#include <time.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <limits>
#include <map>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Text.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Settings.h"
#include "engine/platform/DataFiles.h"

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using Values = std::map<std::string, std::string, std::less<>>;
// Shared between the main thread and the thread that writes the cache, never changed once made.
using SharedValues = std::shared_ptr<const Values>;

// Two sets of values at the largest answer, with room for the rest: a bigger file is not ours.
constexpr size_t kMaxCacheBytes = 4 * RemoteConfigClient::kMaxAnswerBytes;
// The cache is an object of value sets and times; an answer is an object of texts.
constexpr int kCacheDepth = 2;
constexpr int kAnswerDepth = 1;
// However long a server or a damaged cache asks for, fetching resumes within a day.
constexpr std::chrono::seconds kLongestThrottle = std::chrono::hours(24);

enum class AddressKind { None, Web, File, Unknown };

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

AddressKind KindOf(std::string_view url) {
  if (url.empty()) return AddressKind::None;
  if (StartsWithIgnoringCase(url, "http://") || StartsWithIgnoringCase(url, "https://")) return AddressKind::Web;
  if (StartsWithIgnoringCase(url, "file://")) return AddressKind::File;
  return AddressKind::Unknown;
}

// Times are kept to the millisecond the cache holds, so a restart reads back the same ones.
Clock::time_point NowInMillis() { return std::chrono::time_point_cast<std::chrono::milliseconds>(Clock::now()); }

int64_t ToMillis(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}

// A stored time, no earlier than the epoch and no later than `latest`.
Clock::time_point FromMillis(int64_t ms, Clock::time_point latest) {
  return Clock::time_point(std::chrono::milliseconds(std::clamp<int64_t>(ms, 0, ToMillis(latest))));
}

// When throttling that a server asks for `seconds` from `now` ends, within the longest throttle.
Clock::time_point ThrottleEnd(Clock::time_point now, int64_t seconds) {
  return now + std::chrono::seconds(std::clamp<int64_t>(seconds, 0, kLongestThrottle.count()));
}

// Retry-After as seconds or as an HTTP date; none when absent or unreadable.
std::optional<Clock::time_point> RetryAfter(const HttpResponse& response, Clock::time_point now) {
  const std::string text = response.Header("Retry-After");
  if (text.empty()) return std::nullopt;
  std::errc error{};
  const std::optional<int64_t> seconds = ParseNumber<int64_t>(text, &error);
  if (error == std::errc::result_out_of_range && text.front() != '-') return ThrottleEnd(now, kLongestThrottle.count());
  if (seconds && *seconds >= 0) return ThrottleEnd(now, *seconds);
  std::tm date{};
  const char* rest = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
  if (!rest || *rest) return std::nullopt;
  return ThrottleEnd(now, int64_t{timegm(&date)} - int64_t{Clock::to_time_t(now)});
}

// Outside JSON, refused when it nests objects and arrays more than `maxDepth` deep: no document
// of ours does, and a walk through one would need a stack as deep. Never throws.
std::optional<nlohmann::json> ParseShallow(const std::string& text, int maxDepth, std::string& error) {
  using Event = nlohmann::json::parse_event_t;
  bool tooDeep = false;
  const auto bound = [&](int depth, Event event, const nlohmann::json&) {
    if ((event == Event::object_start || event == Event::array_start) && depth >= maxDepth) tooDeep = true;
    return !tooDeep;
  };
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text, bound);
  } catch (const nlohmann::json::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 1, ...": the part after the tag.
    const std::string_view what = e.what();
    const size_t tag = what.find("] ");
    error = "not JSON: " + std::string(tag == std::string_view::npos ? what : what.substr(tag + 2));
    return std::nullopt;
  }
  if (tooDeep) {
    error = "nested more than " + std::to_string(maxDepth) + " deep";
    return std::nullopt;
  }
  return document;
}

// The texts of a JSON object whose members are all texts.
SharedValues TextsOf(nlohmann::json& object, std::string_view what, std::string& error) {
  if (!object.is_object()) {
    error = std::string(what) + " is not a JSON object";
    return nullptr;
  }
  auto values = std::make_shared<Values>();
  for (auto& [key, value] : object.items()) {
    if (!value.is_string()) {
      error = "the value of \"" + key + "\" in " + std::string(what) + " is not a text";
      return nullptr;
    }
    values->emplace(key, std::move(value.get_ref<std::string&>()));
  }
  return values;
}

SharedValues ParseAnswer(const std::string& body, std::string& error) {
  std::optional<nlohmann::json> document = ParseShallow(body, kAnswerDepth, error);
  if (!document) {
    error = "the answer is " + error;
    return nullptr;
  }
  return TextsOf(*document, "the answer", error);
}

nlohmann::json ToJson(const Values& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

// What the cache file holds, taken on the main thread and written on another.
struct CacheRecord {
  SharedValues active;
  SharedValues fetched;
  bool fetchedWaiting = false;
  int64_t fetchTime = 0;       // milliseconds since the epoch
  int64_t throttledUntil = 0;  // milliseconds since the epoch

  std::string Text() const {
    nlohmann::json cache = {{"active", ToJson(*active)},
                            {"fetchedWaiting", fetchedWaiting},
                            {"fetchTime", fetchTime},
                            {"throttledUntil", throttledUntil}};
    // Once activated they are the same values: kept once, read once at the next start.
    if (fetched != active) cache["fetched"] = ToJson(*fetched);
    return cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
};

// A stored number of milliseconds, within what 64 bits hold (the caller clamps it further); none
// for anything but a number.
std::optional<int64_t> Millis(const nlohmann::json& value) {
  constexpr int64_t kMost = std::numeric_limits<int64_t>::max();
  if (value.is_number_unsigned()) return static_cast<int64_t>(std::min<uint64_t>(value.get<uint64_t>(), kMost));
  if (value.is_number_integer()) return value.get<int64_t>();
  if (!value.is_number_float()) return std::nullopt;
  // Finite, as JSON has no NaN or infinity; converted only within range.
  const double ms = std::clamp(value.get<double>(), -9.2e18, 9.2e18);
  return static_cast<int64_t>(ms);
}

// A cache file's record; none, with the damage, when it is not one that this client wrote.
// Members that are missing keep their defaults; fetched values that are missing are the active ones.
std::optional<CacheRecord> ParseCache(const std::string& text, std::string& error) {
  std::optional<nlohmann::json> cache = ParseShallow(text, kCacheDepth, error);
  if (!cache) return std::nullopt;
  if (!cache->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  CacheRecord record{std::make_shared<const Values>(), nullptr};
  for (auto& [key, value] : cache->items()) {
    if (key == "active" || key == "fetched") {
      SharedValues values = TextsOf(value, "\"" + key + "\"", error);
      if (!values) return std::nullopt;
      (key == "active" ? record.active : record.fetched) = std::move(values);
    } else if (key == "fetchedWaiting") {
      if (!value.is_boolean()) {
        error = "\"fetchedWaiting\" is not a boolean";
        return std::nullopt;
      }
      record.fetchedWaiting = value.get<bool>();
    } else if (key == "fetchTime" || key == "throttledUntil") {
      const std::optional<int64_t> ms = Millis(value);
      if (!ms) {
        error = "\"" + key + "\" is not a number";
        return std::nullopt;
      }
      (key == "fetchTime" ? record.fetchTime : record.throttledUntil) = *ms;
    }
  }
  if (!record.fetched) record.fetched = record.active;
  return record;
}

// Finishes a step in the next frame, on the main thread.
void Defer(HttpClient::Task task) {
  if (NetSystem* net = NetSystem::Current()) {
    net->http().Post(std::move(task));
  } else {
    Log::Error("RemoteConfig: the engine has no NetSystem; the request is dropped");
  }
}

// Why an answer is no configuration; empty when it may be one.
std::string FailureOf(const HttpResponse& response, AddressKind kind) {
  if (!response.networkError.empty()) return response.networkError;
  if (kind == AddressKind::Web && (response.status < 200 || response.status > 299)) {
    return response.statusLine.empty() ? "HTTP " + std::to_string(response.status) : response.statusLine;
  }
  return {};
}

}  // namespace

std::string_view Name(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
  }
  return {};
}

std::string_view Name(LastFetchStatus status) {
  switch (status) {
    case LastFetchStatus::Success: return "Success";
    case LastFetchStatus::Failure: return "Failure";
    case LastFetchStatus::Pending: return "Pending";
  }
  return {};
}

struct RemoteConfigClient::State : std::enable_shared_from_this<RemoteConfigClient::State> {
  using OnDone = std::function<void(const FetchTask&)>;

  Options options;
  SharedValues active = std::make_shared<const Values>();
  SharedValues fetched = std::make_shared<const Values>();
  bool fetchedWaiting = false;  // fetched values that are not active yet
  ConfigInfo info;
  int fetchCalls = 0;

  void Load();
  void SetAside(const std::string& damage) const;
  // Writes the cache off the main thread, in the order of the calls.
  void Save() const;
  // Records how fetch call `call` went (the info follows only the latest call) and tells the caller.
  void End(int call, LastFetchStatus status, FetchFailureReason reason, FetchTask task, const OnDone& onDone);
  void Receive(int call, HttpResponse response, AddressKind kind, OnDone onDone);
  void Take(int call, SharedValues values, const std::string& error, Clock::time_point fetchTime,
            const OnDone& onDone);
};

void RemoteConfigClient::State::Load() {
  const std::string& file = options.cacheFile;
  if (file.empty()) return;
  std::string error;
  const std::optional<std::string> text = ReadFile(file, kMaxCacheBytes, error);
  if (!text) {
    if (errno == EFBIG) {
      SetAside("larger than any cache");
    } else if (errno != ENOENT) {
      Log::Error("RemoteConfig: " + error + "; starting without it");
    }
    return;
  }
  std::string damage;
  std::optional<CacheRecord> record = ParseCache(*text, damage);
  if (!record) {
    SetAside(damage);
    return;
  }
  const Clock::time_point now = NowInMillis();
  active = std::move(record->active);
  fetched = std::move(record->fetched);
  fetchedWaiting = record->fetchedWaiting;
  // A fetch cannot lie ahead; a throttle a damaged file stretches ends within the longest one.
  info.fetchTime = FromMillis(record->fetchTime, now);
  info.throttledEndTime = FromMillis(record->throttledUntil, now + kLongestThrottle);
}

void RemoteConfigClient::State::SetAside(const std::string& damage) const {
  const std::string& file = options.cacheFile;
  const auto [aside, error] = MoveAside(file);
  if (error) {
    Log::Error("RemoteConfig: the cache " + file + " is damaged (" + damage + ") and could not be moved to " + aside +
               " (" + error.message() + "); starting without it");
  } else {
    Log::Error("RemoteConfig: the cache " + file + " is damaged (" + damage + "); moved it to " + aside +
               " and started without it");
  }
}

void RemoteConfigClient::State::Save() const {
  if (options.cacheFile.empty()) return;
  const CacheRecord record{active, fetched, fetchedWaiting, ToMillis(info.fetchTime), ToMillis(info.throttledEndTime)};
  auto write = [file = options.cacheFile, record]() -> HttpClient::Task {
    const std::string error = ReplaceFile(file, record.Text());
    if (!error.empty()) Log::Error("RemoteConfig: " + error);
    return {};
  };
  if (NetSystem* net = NetSystem::Current()) {
    net->http().PostWork(std::move(write));
  } else {
    write();
  }
}

void RemoteConfigClient::State::End(int call, LastFetchStatus status, FetchFailureReason reason, FetchTask task,
                                    const OnDone& onDone) {
  if (call == fetchCalls) {
    info.lastFetchStatus = status;
    info.lastFetchFailureReason = reason;
  }
  if (onDone) onDone(task);
}

void RemoteConfigClient::State::Receive(int call, HttpResponse response, AddressKind kind, OnDone onDone) {
  const Clock::time_point now = NowInMillis();
  using State = FetchTask::State;
  if (response.status == 429) {
    if (const std::optional<Clock::time_point> end = RetryAfter(response, now)) {
      info.throttledEndTime = std::chrono::time_point_cast<std::chrono::milliseconds>(*end);
      Save();
      End(call, LastFetchStatus::Failure, FetchFailureReason::Throttled, {State::Faulted, "fetch throttled"}, onDone);
      return;
    }
  }
  if (const std::string failure = FailureOf(response, kind); !failure.empty()) {
    End(call, LastFetchStatus::Failure, FetchFailureReason::Error, {State::Faulted, failure}, onDone);
    return;
  }
  // Parsing a large answer would stall a frame: it happens beside the main thread. This runs in the
  // NetSystem's own Poll, so there is one.
  NetSystem::Current()->http().PostWork([weak = weak_from_this(), call, now, body = std::move(response.body),
                        onDone = std::move(onDone)]() mutable -> HttpClient::Task {
    std::string error;
    SharedValues values = ParseAnswer(body, error);
    return [weak, call, now, values = std::move(values), error = std::move(error), onDone = std::move(onDone)] {
      if (const auto state = weak.lock()) state->Take(call, values, error, now, onDone);
    };
  });
}

void RemoteConfigClient::State::Take(int call, SharedValues values, const std::string& error,
                                     Clock::time_point fetchTime, const OnDone& onDone) {
  using State = FetchTask::State;
  if (!values) {
    End(call, LastFetchStatus::Failure, FetchFailureReason::Error, {State::Faulted, error}, onDone);
    return;
  }
  fetched = std::move(values);
  fetchedWaiting = true;
  info.fetchTime = fetchTime;
  Save();
  End(call, LastFetchStatus::Success, FetchFailureReason::None, {State::Completed, {}}, onDone);
}

RemoteConfigClient::Options RemoteConfigClient::Options::FromSettings() {
  Options o;
  o.url = Settings::GetString("remoteConfig.url");
  o.cacheFile = AppFolders::DataFolder() + "/remote_config.json";
  return o;
}

RemoteConfigClient::RemoteConfigClient(Options options) : state_(std::make_shared<State>()) {
  state_->options = std::move(options);
  state_->Load();
}

RemoteConfigClient::~RemoteConfigClient() = default;

RemoteConfigClient& RemoteConfigClient::DefaultInstance() {
  static RemoteConfigClient client(Options::FromSettings());
  return client;
}

void RemoteConfigClient::CheckDependenciesAsync(std::function<void(DependencyStatus)> onDone) {
  DependencyStatus status = DependencyStatus::Available;
  switch (KindOf(state_->options.url)) {
    case AddressKind::None: status = DependencyStatus::UnavailableMissing; break;
    case AddressKind::Unknown: status = DependencyStatus::UnavailableInvalid; break;
    case AddressKind::Web:
    case AddressKind::File: break;
  }
  Defer([weak = std::weak_ptr(state_), status, onDone = std::move(onDone)] {
    if (weak.lock() && onDone) onDone(status);
  });
}

void RemoteConfigClient::FetchAsync(std::chrono::seconds cacheExpiration,
                                    std::function<void(const FetchTask&)> onDone) {
  State& s = *state_;
  const int call = ++s.fetchCalls;
  s.info.lastFetchStatus = LastFetchStatus::Pending;
  const std::weak_ptr<State> weak = state_;
  const auto endLater = [&](LastFetchStatus status, FetchFailureReason reason, FetchTask task) {
    Defer([weak, call, status, reason, task = std::move(task), onDone = std::move(onDone)] {
      if (const auto state = weak.lock()) state->End(call, status, reason, task, onDone);
    });
  };

  const Clock::time_point now = Clock::now();
  const AddressKind kind = KindOf(s.options.url);
  if (kind != AddressKind::Web && kind != AddressKind::File) {
    endLater(LastFetchStatus::Failure, FetchFailureReason::Error,
             {FetchTask::State::Faulted, "no usable remote configuration address"});
  } else if (cacheExpiration.count() > 0 && s.info.fetchTime != Clock::time_point{} &&
             std::chrono::duration_cast<std::chrono::seconds>(now - s.info.fetchTime) < cacheExpiration) {
    endLater(LastFetchStatus::Success, FetchFailureReason::None, {FetchTask::State::Completed, {}});
  } else if (now < s.info.throttledEndTime) {
    endLater(LastFetchStatus::Failure, FetchFailureReason::Throttled, {FetchTask::State::Faulted, "fetch throttled"});
  } else if (NetSystem* net = NetSystem::Current()) {
    HttpRequest request;
    request.url = s.options.url;
    request.timeoutSeconds = s.options.timeoutSeconds;
    request.allowFileUrl = kind == AddressKind::File;
    request.maxBodyBytes = kMaxAnswerBytes;
    net->http().Send(std::move(request), [weak, call, kind, onDone = std::move(onDone)](HttpResponse response) mutable {
      if (const auto state = weak.lock()) state->Receive(call, std::move(response), kind, std::move(onDone));
    });
  } else {
    Log::Error("RemoteConfig: the engine has no NetSystem; the fetch is dropped");
  }
}

void RemoteConfigClient::ActivateAsync(std::function<void(bool)> onDone) {
  Defer([weak = std::weak_ptr(state_), onDone = std::move(onDone)] {
    const auto state = weak.lock();
    if (!state) return;
    const bool activated = state->fetchedWaiting;
    if (activated) {
      state->active = state->fetched;
      state->fetchedWaiting = false;
      state->Save();
    }
    if (onDone) onDone(activated);
  });
}

std::optional<std::string> RemoteConfigClient::GetValue(std::string_view key) const {
  const auto it = state_->active->find(key);
  if (it == state_->active->end()) return std::nullopt;
  return it->second;
}

ConfigInfo RemoteConfigClient::Info() const { return state_->info; }

std::vector<std::string> RemoteConfigClient::ActivatedKeys() const {
  std::vector<std::string> keys;
  keys.reserve(state_->active->size());
  for (const auto& [key, value] : *state_->active) keys.push_back(key);
  return keys;
}

}  // namespace engine
