#include "sdk/core/FireBaseAnalytics.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/AnalyticsClient.h"
#include "sdk/tools/MainThreadQueue.h"

namespace ZentuSDK::Analytics {

void FireBaseAnalytics::InitializeFirebase() {
  engine::Log::Info("Firebase: Initialize Analytics");
  engine::AnalyticsClient& client = engine::AnalyticsClient::DefaultInstance();
  client.SetAnalyticsCollectionEnabled(true);
  client.SetSessionTimeoutDuration(30 * 60);
}

void FireBaseAnalytics::Event(std::optional<std::string> name) {
  // The queue runs only while its dispatcher lives; this is the main thread, where it can be made.
  Tools::MainThreadQueue::Instance();
  Tools::MainThreadQueue::executeInUpdate([name = std::move(name)]() mutable {
    if (!name) return;
    std::ranges::replace(*name, '.', '_');
    engine::Log::Info("Firebase Event: " + *name);
    engine::AnalyticsClient::DefaultInstance().LogEvent(*name);
  });
}

}  // namespace ZentuSDK::Analytics
