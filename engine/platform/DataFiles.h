#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

// Replaces `file` with `text` so that a crash or a power cut leaves either the old file or the
// new one, never a part: written beside, synced, renamed over. Returns why it failed; empty when
// it did not.
std::string ReplaceFile(const std::string& file, std::string_view text);

// Renames a damaged `file` to "<file>.damaged-<UTC time>[-n]", kept for a look, with the files
// that belong to it (a database's journals: `file` + each suffix) renamed alike. Returns the new
// name and the error, if any.
std::pair<std::string, std::error_code> MoveAside(const std::string& file,
                                                  std::initializer_list<const char*> sidecars = {});

}  // namespace engine
