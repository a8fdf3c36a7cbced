#include "sdk/tools/HttpDownload.h"

#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/net/NetSystem.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Tools {
namespace {

// Drops a request whose routine ends before its answer came.
class PendingRequest {
 public:
  PendingRequest(engine::HttpClient& http, engine::HttpClient::RequestId id) : http_(http), id_(id) {}
  ~PendingRequest() {
    if (id_) http_.Cancel(id_);
  }
  PendingRequest(const PendingRequest&) = delete;
  PendingRequest& operator=(const PendingRequest&) = delete;
  void Answered() { id_ = 0; }

 private:
  engine::HttpClient& http_;
  engine::HttpClient::RequestId id_;
};

}  // namespace

engine::Routine HttpDownload::GetData(std::string uri, GetDataCallback getData, size_t maxBodyBytes) {
  engine::HttpResponse response;
  if (engine::NetSystem* net = engine::NetSystem::Current()) {
    auto answer = std::make_shared<std::optional<engine::HttpResponse>>();
    engine::HttpRequest request;
    request.url = std::move(uri);
    request.maxBodyBytes = maxBodyBytes;
    PendingRequest pending(net->http(), net->http().Send(std::move(request), [answer](engine::HttpResponse r) {
      *answer = std::move(r);
    }));
    while (!*answer) co_await engine::NextFrame{};
    pending.Answered();
    response = std::move(**answer);
  } else {
    response.networkError = "no HTTP client runs in this engine";
  }

  const std::string error = response.ErrorText();
  if (!error.empty()) {
    if (getData) getData(std::nullopt);
    engine::Log::Error("HttpDownload Error: " + error);
    Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Failed, error}, {1});
    co_return;
  }
  if (getData) getData(std::vector<uint8_t>(response.body.begin(), response.body.end()));
  Analytics::Analytics::Event({EventType::HttpDownload, HttpDownloadEnum::Success});
}

}  // namespace ZentuSDK::Tools
