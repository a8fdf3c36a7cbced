#pragma once

#include <optional>
#include <string_view>

namespace ZentuSDK::Ad {

// Whether a request comes from the EEA, as the ad network's public consent-region service says
// (the address is the setting "consent.regionUrl"). Asked once; the main thread waits for the
// answer, but never longer than "consent.timeoutSeconds" (default 3, at most 10). Whatever does
// not clearly say "false" (no address, no network, an HTTP error, a time-out, another document)
// counts as in the EEA.
class ConsentRegion {
 public:
  // What precedes the answer in the service's document: the member name, its closing quote and
  // the colon.
  static constexpr std::string_view Member = "is_request_in_eea_or_unknown\":";
  static constexpr float kDefaultTimeoutSeconds = 3.0f;
  static constexpr float kMaxTimeoutSeconds = 10.0f;

  // The answer a document gives: false exactly when the member is followed, after white space, by
  // "false".
  static bool IsRequestInEeaOrUnknown(std::string_view document);

  // The cached answer, else the service's, logged; the first call downloads.
  bool IsGDPRApplicable();
  // The answer of this run so far; none before the first call.
  const std::optional<bool>& answer() const { return m_isGDPRApplicable; }

 private:
  std::optional<bool> m_isGDPRApplicable;
};

}  // namespace ZentuSDK::Ad
