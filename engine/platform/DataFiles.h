#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine {

// The whole of the regular file `file`, read at once when it holds at most `maxBytes`; a pipe or a
// device is never waited on. None when it cannot be had, with `error` "cannot read FILE (why)" and
// errno the cause: the system's own, EISDIR for a folder, EINVAL for what is not a regular file,
// EFBIG for a file over the bound, ENOMEM.
std::optional<std::string> ReadFile(const std::string& file, size_t maxBytes, std::string& error);

// Replaces `file` with `text` so that a crash or a power cut leaves either the old file or the
// new one, never a part: written beside, synced, renamed over. Returns why it failed, with errno
// the cause; empty when it did not.
std::string ReplaceFile(const std::string& file, std::string_view text);

// Renames a damaged `file` to "<file>.damaged-<UTC time>[-n]", kept for a look, with the files
// that belong to it (a database's journals: `file` + each suffix) renamed alike. Returns the new
// name and the error, if any.
std::pair<std::string, std::error_code> MoveAside(const std::string& file,
                                                  std::initializer_list<const char*> sidecars = {});

}  // namespace engine
