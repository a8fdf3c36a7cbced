/*
 * Owns the process's single configuration record, built on first use, and reads the base fields
 * that come from settings.
 */
#include "sdk/core/SDKConfig.h"

#include <memory>

#include "engine/platform/Settings.h"
#include "sdk/core/SDKConfigImp.h"

namespace ZentuSDK::Config {
namespace {

std::unique_ptr<SDKConfig>& TheRecord() {
  static std::unique_ptr<SDKConfig> record;
  return record;
}

}  // namespace

// Members are initialised in the order of their declaration, and m_r_Appid is declared before
// m_t_Appid, so the copy reads a finished string.
SDKConfig::SDKConfig()
    : m_Url_Privacy(engine::Settings::GetString("sdk.privacyUrl")),
      m_ServiceLink(engine::Settings::GetString("sdk.termsUrl")),
      m_r_Appid(engine::Settings::GetString("sdk.appId")),
      m_t_Appid(m_r_Appid) {}

SDKConfig::~SDKConfig() = default;

SDKConfig& SDKConfig::Instance() {
  std::unique_ptr<SDKConfig>& record = TheRecord();
  if (!record) record = std::make_unique<SDKConfigImp>();
  return *record;
}

void SDKConfig::Reset() { TheRecord() = std::make_unique<SDKConfigImp>(); }

}  // namespace ZentuSDK::Config
