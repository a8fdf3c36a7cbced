#pragma once

#include "sdk/core/ISDK.h"

// The game's hooks into the SDK: a fetched remote configuration's value "Key" is logged.
class SDKImp final : public ZentuSDK::ISDK {
 public:
  void FetchRemoteConfigSuccess(ZentuSDK::RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) override;
};
