#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace ZentuSDK::Tools {

// One asynchronous HTTP GET whose body goes to a callback. Stateless: make one for each use.
class HttpDownload {
 public:
  // Receives the body, or none when the download failed.
  using GetDataCallback = std::function<void(std::optional<std::vector<uint8_t>> data)>;

  // A routine for a component's routine runner: sends the GET through the engine's HTTP client
  // (its default time-out), waits frame by frame, then calls `getData` on the main thread, before
  // the "HttpDownload" event. A network error, an HTTP status of 400 and above or a body of more
  // than `maxBodyBytes` (0: the client's own limit) is a failure. Stopping the routine drops the
  // request.
  engine::Routine GetData(std::string uri, GetDataCallback getData, size_t maxBodyBytes = 0);
};

}  // namespace ZentuSDK::Tools
