/*
 * Fetches one URL as a coroutine, then hands the callback either the body or nothing and records
 * the outcome as an event.
 */
#include "sdk/tools/HttpDownload.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpExchange.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Tools {

engine::Routine HttpDownload::GetData(std::string uri, GetDataCallback getData, size_t maxBodyBytes) {
  engine::HttpRequest request;
  request.url = std::move(uri);
  request.maxBodyBytes = maxBodyBytes;
  engine::HttpResponse response;
  // The response is a local of the coroutine, so it lives in its frame and the reference stays
  // valid during the wait.
  co_await engine::Exchange(std::move(request), response);

  const std::string error = response.ErrorText();
  // An empty error text is the sign of success.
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
