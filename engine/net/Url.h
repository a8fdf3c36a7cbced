#pragma once

#include <string>
#include <string_view>

namespace engine {

// Percent-encodes every byte but the unreserved characters (letters, digits, "-", ".", "_", "~"),
// so that any text can stand as one query value or path segment of an address.
std::string UrlEscape(std::string_view text);

}  // namespace engine
