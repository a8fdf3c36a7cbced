/*
 * Reads headers by a linear scan, so the earliest match wins, and builds error text from the first
 * source that applies.
 */
#include "engine/net/HttpRequest.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // std::tolower is undefined for negative values other than EOF, which a plain char may hold.
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string HttpResponse::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoringCase(key, name)) return value;
  }
  return {};
}

std::string HttpResponse::ErrorText() const {
  if (!networkError.empty()) return networkError;
  if (status < 400) return {};
  // Status 404 without a status line gives "HTTP 404".
  return statusLine.empty() ? "HTTP " + std::to_string(status) : statusLine;
}

}  // namespace engine
