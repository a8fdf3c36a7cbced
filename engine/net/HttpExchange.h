#pragma once

#include "engine/core/Routine.h"
#include "engine/net/HttpRequest.h"

namespace engine {

// Sends `request` through the running engine's HTTP client and waits, frame by frame, for its
// outcome in `response`, which must outlive the routine. Stopping the routine drops the request.
Routine Exchange(HttpRequest request, HttpResponse& response);

}  // namespace engine
