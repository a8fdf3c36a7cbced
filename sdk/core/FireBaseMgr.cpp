/*
 * Brings the service clients up in a fixed order: an asynchronous dependency check, then
 * analytics, then the remote fetch, whose outcome goes to the caller's callback. The check's
 * completion sets FirebaseInitializedAvailable, which both the guard in Init and the state report
 * read. A check that fails skips analytics and the fetch, so the callback is not called for it.
 */
#include "sdk/core/FireBaseMgr.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/StateReport.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK {
namespace {

void Report(const FireBaseMgr& services, nlohmann::json& report) {
  report["analytics"] = {{"eventList", Analytics::Analytics::EventList.size()},
                         {"isEnableAnalytics", Analytics::Analytics::IsEnableAnalytics}};
  const engine::RemoteConfigClient& client = services.FireBaseRemoteConfig.client();
  nlohmann::json remote = {{"activatedKeys", client.ActivatedKeys()}};
  // No fetch runs in a run whose services were never found available.
  remote["lastFetchStatus"] = services.FirebaseInitializedAvailable
                                  ? nlohmann::json(Name(client.Info().lastFetchStatus))
                                  : nlohmann::json(nullptr);
  report["remoteConfig"] = std::move(remote);
}

}  // namespace

FireBaseMgr::FireBaseMgr(engine::RemoteConfigClient& client) : FireBaseRemoteConfig(client) {}

FireBaseMgr& FireBaseMgr::Instance() {
  if (!m_Instance) {
    m_Instance = new FireBaseMgr();
    // Registered only after m_Instance is set, and the object is never deleted, so the reporter
    // can dereference the pointer whenever a report is built.
    engine::StateReport::Add([](nlohmann::json& report) { Report(*m_Instance, report); });
  }
  return *m_Instance;
}

void FireBaseMgr::Init(RemoteConfig::FireBaseRemoteConfig::RemoteConfigFetchCallBack remoteConfigFetchCallBack) {
  if (FirebaseInitializedAvailable) return;
  engine::Log::Info("Firebase: Initialize");
  Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitFirebase});
  FireBaseRemoteConfig.client().CheckDependenciesAsync(
      [this, alive = std::weak_ptr(m_Alive), callBack = std::move(remoteConfigFetchCallBack)](engine::DependencyStatus status) {
        // m_Alive dies with this manager, so the weak pointer tells a late answer to stop before
        // it touches a member.
        if (alive.expired()) return;
        // Set for a failed check as well, and ahead of the closing event: analytics holds events
        // back while this is false.
        FirebaseInitialized = true;
        if (status == engine::DependencyStatus::Available) {
          engine::Log::Info("Firebase: Available");
          FirebaseInitializedAvailable = true;
          FireBaseAnalytics.InitializeFirebase();
          // The callback is const inside this lambda, so the fetch receives a copy and the
          // captured one stays intact.
          FireBaseRemoteConfig.FetchDataAsync(callBack);
        } else {
          // No address at all is a build without remote configuration, not a fault.
          engine::Log::Write(status == engine::DependencyStatus::UnavailableMissing ? engine::LogLevel::Info
                                                                                     : engine::LogLevel::Error,
                             "Firebase: Could not resolve all Firebase dependencies: " + std::string(Name(status)));
          FirebaseInitializedAvailable = false;
        }
        Analytics::Analytics::Event({EventType::InitSDK, InitSDKEnum::InitFirebase, status});
      });
}

}  // namespace ZentuSDK
