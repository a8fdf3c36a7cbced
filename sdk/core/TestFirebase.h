#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "sdk/core/FireBaseMgr.h"

namespace ZentuSDK {

// A bench component for trying the services by hand: its own manager, a start that logs the remote
// value "testMap" once a fetch succeeded, and a button hook that logs it again.
class TestFirebase final : public engine::Component {
 public:
  void InitFirebase();
  void FetchData();

 protected:
  void OnEnable() override;

 private:
  void LogTestValue();

  std::unique_ptr<FireBaseMgr> m_FireBaseMgr;
};

}  // namespace ZentuSDK
