#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/services/RemoteConfigClient.h"

namespace ZentuSDK::RemoteConfig {

// The app's remote key-value configuration: one fetch per run, activated, its outcome reported to
// a callback, and single values read as text with the caller's default. Main thread only.
class FireBaseRemoteConfig {
 public:
  // Receives the fetch status of the service client: success, failure or pending.
  using RemoteConfigFetchCallBack = std::function<void(engine::LastFetchStatus status)>;

  explicit FireBaseRemoteConfig(engine::RemoteConfigClient& client = engine::RemoteConfigClient::DefaultInstance());
  FireBaseRemoteConfig(const FireBaseRemoteConfig&) = delete;
  FireBaseRemoteConfig& operator=(const FireBaseRemoteConfig&) = delete;

  // Asks the server (never the cache); FetchComplete runs when the fetch ends.
  void FetchDataAsync(RemoteConfigFetchCallBack remoteConfigFetchCallBack);
  // Logs and reports how the fetch went, activates a successful one, then tells the callback.
  void FetchComplete(const engine::FetchTask& fetchTask);
  // The remote value of `key`, or `defaultValue` when it has none or it is empty.
  std::optional<std::string> GetValue(const std::string& key, std::optional<std::string> defaultValue);

  engine::RemoteConfigClient& client() const { return m_Client; }

 private:
  engine::RemoteConfigClient& m_Client;
  RemoteConfigFetchCallBack m_RemoteConfigFetchCallBack;
  std::string m_Key;
  // Completions that arrive after this object is gone find it expired.
  std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
};

}  // namespace ZentuSDK::RemoteConfig
