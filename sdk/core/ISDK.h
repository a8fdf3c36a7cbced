#pragma once

namespace ZentuSDK {

namespace RemoteConfig {
class FireBaseRemoteConfig;
}

// The app's hooks, through which the SDK calls back into the app. Main thread only.
class ISDK {
 public:
  virtual ~ISDK() = default;
  // A remote-configuration fetch succeeded and its values are active.
  virtual void FetchRemoteConfigSuccess(RemoteConfig::FireBaseRemoteConfig& fireBaseRemoteConfig) = 0;
};

}  // namespace ZentuSDK
