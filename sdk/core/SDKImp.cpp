/*
 * Reads one remote value after a successful fetch and logs it, an absent value as empty text.
 */
#include "sdk/core/SDKImp.h"

#include "engine/core/Log.h"
#include "sdk/core/FireBaseRemoteConfig.h"

void SDKImp::FetchRemoteConfigSuccess(ZentuSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) {
  engine::Log::Info("FetchRemoteConfig Key: " + fireBaseRemoteConfig.GetValue("Key", std::nullopt).value_or(""));
}
