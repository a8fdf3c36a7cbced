#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Outcome of the services' dependency check.
enum class DependencyStatus { Available, UnavailableMissing, UnavailableInvalid };
std::string_view Name(DependencyStatus status);

// How the latest fetch call went.
enum class LastFetchStatus { Success = 0, Failure = 1, Pending = 2 };
std::string_view Name(LastFetchStatus status);

enum class FetchFailureReason { None, Throttled, Error };

struct ConfigInfo {
  // Pending from the start of a fetch call until it ends, and until the first one ends.
  LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
  FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
  std::chrono::system_clock::time_point throttledEndTime{};
  std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
};

// How a fetch call ended, as a task would.
struct FetchTask {
  enum class State { Canceled, Faulted, Completed };
  State state = State::Completed;
  // Why it faulted: refused, timed out, an HTTP status, an answer too big or no configuration.
  std::string error;

  bool IsCanceled() const { return state == State::Canceled; }
  bool IsFaulted() const { return state == State::Faulted; }
  // Any end, as a task that has finished counts as completed.
  bool IsCompleted() const { return true; }
};

// The remote-configuration service client as it runs on a desktop machine. The address (setting
// "remoteConfig.url", http, https or file) serves one JSON object of string values, at most
// kMaxAnswerBytes. A fetch stores them as fetched, Activate makes them the values that are read;
// both are kept in a cache file in the data folder, so the last activated configuration survives a
// restart. A damaged cache file is logged, moved aside and left out. An HTTP 429 with a
// Retry-After is throttling (a day at most): until it ends, fetches fail at once without asking
// the server. The calls and callbacks belong to the main thread; asynchronous steps end through
// the engine's NetSystem, which also parses answers and writes the cache beside the main thread.
class RemoteConfigClient {
 public:
  // No configuration is larger; a larger answer fails the fetch.
  static constexpr size_t kMaxAnswerBytes = size_t{1} << 20;

  struct Options {
    std::string url{};
    std::string cacheFile{};  // empty: nothing kept
    double timeoutSeconds = 0.0;  // 0: the HTTP client's default

    // "remoteConfig.url" and DataFolder()/remote_config.json.
    static Options FromSettings();
  };

  explicit RemoteConfigClient(Options options);
  ~RemoteConfigClient();
  RemoteConfigClient(const RemoteConfigClient&) = delete;
  RemoteConfigClient& operator=(const RemoteConfigClient&) = delete;

  // The process's client, made from the settings on first use.
  static RemoteConfigClient& DefaultInstance();

  // Available when an address of a known kind is set.
  void CheckDependenciesAsync(std::function<void(DependencyStatus status)> onDone);
  // Asks the server unless the last successful fetch is younger than `cacheExpiration` (never, for
  // zero) or throttling still runs.
  void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void(const FetchTask& task)> onDone);
  // Makes the fetched values the active ones; `activated` tells whether there were new ones.
  void ActivateAsync(std::function<void(bool activated)> onDone);

  // The active value of `key`; none when it has none.
  std::optional<std::string> GetValue(std::string_view key) const;
  ConfigInfo Info() const;
  // The keys of the active configuration, sorted.
  std::vector<std::string> ActivatedKeys() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace engine
