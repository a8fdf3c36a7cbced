#pragma once

#include <memory>

#include "engine/services/RemoteConfigClient.h"
#include "sdk/core/FireBaseAnalytics.h"
#include "sdk/core/FireBaseRemoteConfig.h"

namespace ZentuSDK {

// Starts the analytics and remote-configuration service clients: their dependency check, then
// the analytics back end and the run's one remote fetch. Main thread only.
class FireBaseMgr {
 public:
  explicit FireBaseMgr(engine::RemoteConfigClient& client = engine::RemoteConfigClient::DefaultInstance());
  FireBaseMgr(const FireBaseMgr&) = delete;
  FireBaseMgr& operator=(const FireBaseMgr&) = delete;

  // The process's manager, made on first use and never destroyed; it adds the "analytics" and
  // "remoteConfig" sections of the state report.
  static FireBaseMgr& Instance();

  // Runs the dependency check (again, until the services were found available); once they are,
  // initialises analytics and fetches, handing the outcome to `remoteConfigFetchCallBack`.
  void Init(RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack);

  Analytics::FireBaseAnalytics FireBaseAnalytics;
  RemoteConfig::FireBaseRemoteConfig FireBaseRemoteConfig;
  // The dependency check has finished, whatever it found; analytics holds events back until then.
  bool FirebaseInitialized = false;
  // The check found the services usable.
  bool FirebaseInitializedAvailable = false;

 private:
  static inline FireBaseMgr* m_Instance = nullptr;
  std::shared_ptr<const bool> m_Alive = std::make_shared<const bool>(true);
};

}  // namespace ZentuSDK
