/*
 * Decides whether the user counts as being in the EEA by downloading a small document and
 * searching its text for one member. IsGDPRApplicable keeps its first answer, failures included,
 * so one object downloads at most once.
 */
#include "sdk/ads/ConsentRegion.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Settings.h"

namespace ZentuSDK::Ad {
namespace {

using engine::Log;

constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

float TimeoutSeconds() {
  const float seconds = engine::Settings::GetFloat("consent.timeoutSeconds", ConsentRegion::kDefaultTimeoutSeconds);
  // NaN, an infinity, zero and negative settings fall back to the default of 3 seconds; a setting
  // of 45 is cut to 10.
  if (!std::isfinite(seconds) || seconds <= 0.0f) return ConsentRegion::kDefaultTimeoutSeconds;
  return std::min(seconds, ConsentRegion::kMaxTimeoutSeconds);
}

}  // namespace

bool ConsentRegion::IsRequestInEeaOrUnknown(std::string_view document) {
  const size_t at = document.find(Member);
  if (at == std::string_view::npos) return true;
  std::string_view rest = document.substr(at + Member.size());
  const size_t start = rest.find_first_not_of(kWhiteSpace);
  if (start == std::string_view::npos) return true;
  // After the member, " false}" gives false, while "true", a quoted "false" or null gives true.
  // Only the first occurrence of the member is looked at.
  return !rest.substr(start).starts_with("false");
}

bool ConsentRegion::IsGDPRApplicable() {
  if (m_isGDPRApplicable) return *m_isGDPRApplicable;
  engine::HttpRequest request;
  request.url = engine::Settings::GetString("consent.regionUrl");
  request.timeoutSeconds = TimeoutSeconds();
  // Stored before the download so that both early returns below leave "in the EEA" as the cached
  // answer, and a failed request is not repeated.
  m_isGDPRApplicable = true;
  if (request.url.empty()) {
    // A build that sets no service asks every user.
    Log::Info("AD: no consent-region address is set (consent.regionUrl), taken as in the EEA");
    return true;
  }
  const engine::HttpResponse response = engine::HttpClient::Perform(request);
  if (const std::string error = response.ErrorText(); !error.empty()) {
    Log::Warning("AD: Download EU_QUERY_URL failed, taken as in the EEA: " + error);
    return true;
  }
  Log::Info("AD: Download EU_QUERY_URL: " + response.body);
  m_isGDPRApplicable = IsRequestInEeaOrUnknown(response.body);
  return *m_isGDPRApplicable;
}

}  // namespace ZentuSDK::Ad
