/*
 * Carries a remote fetch through to its callback and reads single values. FetchDataAsync stores
 * the callback and starts the request; its completion leads to FetchComplete, which picks the
 * outcome from the client's last fetch status, not from the task. On success the callback waits
 * until activation has ended, so it can read the new values; on failure or pending it is called at
 * once. There is room for one callback, so a later fetch replaces the earlier one.
 */
#include "sdk/core/FireBaseRemoteConfig.h"

#include <chrono>
#include <ctime>

#include "engine/core/Log.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::RemoteConfig {
namespace {

using engine::Log;
using Analytics::Analytics;

// UTC, e.g. "2024-05-01T12:30:05Z".
std::string FormatTime(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  // strftime returns the number of characters written, which becomes the string's length. This
  // form takes 20 characters for a four-digit year, well inside the 32-byte buffer.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc));
}

}  // namespace

FireBaseRemoteConfig::FireBaseRemoteConfig(engine::RemoteConfigClient& client) : m_Client(client) {}

void FireBaseRemoteConfig::FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
  Log::Info("Firebase: Fetching data...");
  Analytics::Event({EventType::Firebase, FirebaseEnum::FetchData});
  // Stored before the request starts, so FetchComplete finds it however soon the completion runs.
  m_RemoteConfigFetchCallBack = std::move(remoteConfigFetchCallBack);
  // A cache expiration of zero: only the server answers (it may still throttle).
  m_Client.FetchAsync(std::chrono::seconds(0), [this, alive = std::weak_ptr(m_Alive)](const engine::FetchTask& task) {
    if (!alive.expired()) FetchComplete(task);
  });
}

void FireBaseRemoteConfig::FetchComplete(const engine::FetchTask& fetchTask) {
  Log::Info("Firebase: FetchComplete");
  // These branches only write the log; the switch on the client's status below decides what
  // happens next.
  if (fetchTask.IsCanceled()) {
    Log::Info("Firebase: Fetch canceled.");
  } else if (fetchTask.IsFaulted()) {
    Log::Info("Firebase: Fetch encountered an error.");
  } else if (fetchTask.IsCompleted()) {
    Log::Info("Firebase: Fetch completed successfully!");
  }

  // One snapshot serves the log, the event and the switch, so all three speak of the same status.
  const engine::ConfigInfo info = m_Client.Info();
  const std::string_view status = Name(info.lastFetchStatus);
  Log::Info("Firebase LastFetchStatus: " + std::string(status));
  Analytics::Event({EventType::Firebase, FirebaseEnum::FetchData, FirebaseEnum::FetchComplete, status}, {2});

  switch (info.lastFetchStatus) {
    case engine::LastFetchStatus::Success:
      m_Client.ActivateAsync([this, alive = std::weak_ptr(m_Alive)](bool) {
        // Activation is a second asynchronous step, so the object may have gone since the fetch
        // ended and has to be checked again.
        if (alive.expired()) return;
        Log::Info("Firebase: Remote data loaded and ready (last fetch time " + FormatTime(m_Client.Info().fetchTime) +
                  ").");
        if (m_RemoteConfigFetchCallBack) m_RemoteConfigFetchCallBack(engine::LastFetchStatus::Success);
      });
      break;
    case engine::LastFetchStatus::Failure:
      // A failure with a reason other than these two adds no log line here but still reaches the
      // callback.
      if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled) {
        Log::Info("Firebase: Fetch throttled until " + FormatTime(info.throttledEndTime));
      } else if (info.lastFetchFailureReason == engine::FetchFailureReason::Error) {
        Log::Info("Firebase: Fetch failed for unknown reason");
        // The line above says no more than that it failed; this one says why, for whoever reads the log.
        if (!fetchTask.error.empty()) Log::Warning("Firebase: Fetch error: " + fetchTask.error);
      }
      if (m_RemoteConfigFetchCallBack) m_RemoteConfigFetchCallBack(engine::LastFetchStatus::Failure);
      break;
    case engine::LastFetchStatus::Pending:
      Log::Info("Firebase: Latest Fetch call still pending.");
      if (m_RemoteConfigFetchCallBack) m_RemoteConfigFetchCallBack(engine::LastFetchStatus::Pending);
      break;
  }
}

std::optional<std::string> FireBaseRemoteConfig::GetValue(const std::string& key, std::optional<std::string> defaultValue) {
  Analytics::Event({EventType::Firebase, FirebaseEnum::GetValue, key}, {1});
  m_Key = key;
  std::optional<std::string> value = m_Client.GetValue(key);
  // An empty remote text counts as no value: with "" on the server and a default of "5" the result
  // is "5", and with no default it is nullopt.
  std::optional<std::string> result = value && !value->empty() ? std::move(value) : std::move(defaultValue);
  Log::Info("Firebase: Fetching Data: " + result.value_or(""));
  return result;
}

}  // namespace ZentuSDK::RemoteConfig
