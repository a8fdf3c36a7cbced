#include "engine/services/RemoteConfigClient.h"

#include <time.h>

#include <cctype>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Settings.h"

namespace engine {
namespace {

using Clock = std::chrono::system_clock;
using Values = std::map<std::string, std::string, std::less<>>;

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

int64_t ToMillis(Clock::time_point t) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
Clock::time_point FromMillis(int64_t ms) { return Clock::time_point(std::chrono::milliseconds(ms)); }

// Retry-After as seconds or as an HTTP date; none when absent or unreadable.
std::optional<Clock::time_point> RetryAfter(const HttpResponse& response, Clock::time_point now) {
  const std::string text = response.Header("Retry-After");
  if (text.empty()) return std::nullopt;
  int64_t seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error == std::errc() && end == text.data() + text.size() && seconds >= 0) {
    return now + std::chrono::seconds(seconds);
  }
  std::tm date{};
  const char* rest = strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &date);
  if (!rest || *rest) return std::nullopt;
  return Clock::from_time_t(timegm(&date));
}

// The values of a JSON object whose members are all strings.
std::optional<Values> ParseValues(const std::string& body, std::string& error) {
  const nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
  if (document.is_discarded() || !document.is_object()) {
    error = "the answer is not a JSON object";
    return std::nullopt;
  }
  Values values;
  for (const auto& [key, value] : document.items()) {
    if (!value.is_string()) {
      error = "the value of \"" + key + "\" is not a string";
      return std::nullopt;
    }
    values.emplace(key, value.get<std::string>());
  }
  return values;
}

nlohmann::json ToJson(const Values& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

Values FromJson(const nlohmann::json& object) {
  Values values;
  if (!object.is_object()) return values;
  for (const auto& [key, value] : object.items()) {
    if (value.is_string()) values.emplace(key, value.get<std::string>());
  }
  return values;
}

// Finishes a step in the next frame, on the main thread.
void Defer(HttpClient::Task task) {
  if (NetSystem* net = NetSystem::Current()) {
    net->http().Post(std::move(task));
  } else {
    Log::Error("RemoteConfig: the engine has no NetSystem; the request is dropped");
  }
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

struct RemoteConfigClient::State {
  Options options;
  Values active;
  Values fetched;
  bool fetchedWaiting = false;  // fetched values that are not active yet
  ConfigInfo info;
  int fetchCalls = 0;

  void Load();
  void Save() const;
  // Records how fetch call `call` went (the info follows only the latest call) and tells the caller.
  void End(int call, LastFetchStatus status, FetchFailureReason reason, FetchTask task,
           const std::function<void(const FetchTask&)>& onDone);
  void Receive(int call, const HttpResponse& response, const std::function<void(const FetchTask&)>& onDone);
};

void RemoteConfigClient::State::Load() {
  const std::string& file = options.cacheFile;
  std::error_code error;
  if (file.empty() || !std::filesystem::exists(file, error)) return;
  std::ifstream in(file, std::ios::binary);
  const nlohmann::json cache = nlohmann::json::parse(in, nullptr, false);
  if (cache.is_discarded() || !cache.is_object()) {
    Log::Warning("RemoteConfig: the cache " + file + " is unreadable; starting without it");
    return;
  }
  active = FromJson(cache.value("active", nlohmann::json::object()));
  fetched = FromJson(cache.value("fetched", nlohmann::json::object()));
  fetchedWaiting = cache.value("fetchedWaiting", false);
  info.fetchTime = FromMillis(cache.value("fetchTime", int64_t{0}));
  info.throttledEndTime = FromMillis(cache.value("throttledUntil", int64_t{0}));
}

void RemoteConfigClient::State::Save() const {
  const std::string& file = options.cacheFile;
  if (file.empty()) return;
  const nlohmann::json cache = {{"active", ToJson(active)},
                                {"fetched", ToJson(fetched)},
                                {"fetchedWaiting", fetchedWaiting},
                                {"fetchTime", ToMillis(info.fetchTime)},
                                {"throttledUntil", ToMillis(info.throttledEndTime)}};
  // Written beside and renamed over, so a crash never leaves half a cache.
  const std::string temporary = file + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (!out) {
      Log::Error("RemoteConfig: cannot write " + temporary);
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) Log::Error("RemoteConfig: cannot replace " + file + " (" + error.message() + ")");
}

void RemoteConfigClient::State::End(int call, LastFetchStatus status, FetchFailureReason reason, FetchTask task,
                                    const std::function<void(const FetchTask&)>& onDone) {
  if (call == fetchCalls) {
    info.lastFetchStatus = status;
    info.lastFetchFailureReason = reason;
  }
  if (onDone) onDone(task);
}

void RemoteConfigClient::State::Receive(int call, const HttpResponse& response,
                                        const std::function<void(const FetchTask&)>& onDone) {
  // Times are kept to the millisecond the cache holds, so a restart reads back the same ones.
  const Clock::time_point now = std::chrono::time_point_cast<std::chrono::milliseconds>(Clock::now());
  using State = FetchTask::State;
  if (response.status == 429) {
    if (const std::optional<Clock::time_point> end = RetryAfter(response, now)) {
      info.throttledEndTime = std::chrono::time_point_cast<std::chrono::milliseconds>(*end);
      Save();
      End(call, LastFetchStatus::Failure, FetchFailureReason::Throttled, {State::Faulted, "fetch throttled"}, onDone);
      return;
    }
  }
  if (const std::string failure = response.ErrorText(); !failure.empty()) {
    End(call, LastFetchStatus::Failure, FetchFailureReason::Error, {State::Faulted, failure}, onDone);
    return;
  }
  std::string error;
  std::optional<Values> values = ParseValues(response.body, error);
  if (!values) {
    End(call, LastFetchStatus::Failure, FetchFailureReason::Error, {State::Faulted, error}, onDone);
    return;
  }
  fetched = std::move(*values);
  fetchedWaiting = true;
  info.fetchTime = now;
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
             now - s.info.fetchTime < cacheExpiration) {
    endLater(LastFetchStatus::Success, FetchFailureReason::None, {FetchTask::State::Completed, {}});
  } else if (now < s.info.throttledEndTime) {
    endLater(LastFetchStatus::Failure, FetchFailureReason::Throttled, {FetchTask::State::Faulted, "fetch throttled"});
  } else if (NetSystem* net = NetSystem::Current()) {
    HttpRequest request;
    request.url = s.options.url;
    request.timeoutSeconds = s.options.timeoutSeconds;
    request.allowFileUrl = kind == AddressKind::File;
    net->http().Send(std::move(request), [weak, call, onDone = std::move(onDone)](HttpResponse response) {
      if (const auto state = weak.lock()) state->Receive(call, response, onDone);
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
  const auto it = state_->active.find(key);
  if (it == state_->active.end()) return std::nullopt;
  return it->second;
}

ConfigInfo RemoteConfigClient::Info() const { return state_->info; }

std::vector<std::string> RemoteConfigClient::ActivatedKeys() const {
  std::vector<std::string> keys;
  keys.reserve(state_->active.size());
  for (const auto& [key, value] : state_->active) keys.push_back(key);
  return keys;
}

}  // namespace engine
