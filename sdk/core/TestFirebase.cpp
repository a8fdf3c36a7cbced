#include "sdk/core/TestFirebase.h"

#include "engine/core/Log.h"

namespace ZentuSDK {

void TestFirebase::OnEnable() {
  if (!m_FireBaseMgr) m_FireBaseMgr = std::make_unique<FireBaseMgr>();
}

void TestFirebase::InitFirebase() {
  if (!m_FireBaseMgr) return;  // never enabled yet
  // The manager is this component's own, so its callbacks end with it.
  m_FireBaseMgr->Init([this](engine::LastFetchStatus status) {
    if (status == engine::LastFetchStatus::Success) LogTestValue();
  });
}

void TestFirebase::FetchData() {
  if (m_FireBaseMgr) LogTestValue();
}

void TestFirebase::LogTestValue() {
  engine::Log::Info("Firebase: test value: " + m_FireBaseMgr->FireBaseRemoteConfig.GetValue("testMap", "0").value_or(""));
}

}  // namespace ZentuSDK
