/*
 * Bridges the callback-driven HTTP client and a frame-by-frame routine: the callback fills a slot
 * on the heap that the routine checks once per frame, and a guard cancels the request if the
 * routine is torn down while still waiting.
 */
#include "engine/net/HttpExchange.h"

#include <memory>
#include <optional>
#include <utility>

#include "engine/net/NetSystem.h"

namespace engine {
namespace {

// Drops a request whose routine ends before its answer came.
class PendingRequest {
 public:
  PendingRequest(HttpClient& http, HttpClient::RequestId id) : http_(http), id_(id) {}
  ~PendingRequest() {
    if (id_) http_.Cancel(id_);
  }
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;
  void Answered() { id_ = 0; }

 private:
  HttpClient& http_;
  HttpClient::RequestId id_;
};

}  // namespace

Routine Exchange(HttpRequest request, HttpResponse& response) {
  NetSystem* net = NetSystem::Current();
  if (!net) {
    response.networkError = "no HTTP client runs in this engine";
    co_return;
  }
  // Callback and routine share ownership, so neither can be left writing to or reading from a
  // freed slot.
  auto answer = std::make_shared<std::optional<HttpResponse>>();
  PendingRequest pending(net->http(), net->http().Send(std::move(request), [answer](HttpResponse r) {
    *answer = std::move(r);
  }));
  while (!*answer) co_await NextFrame{};
  // With the id at 0 the guard's destructor has nothing left to cancel.
  pending.Answered();
  response = std::move(**answer);
}

}  // namespace engine
