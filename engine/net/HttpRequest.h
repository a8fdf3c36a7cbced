#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HttpMethod { Get, Post };

// One HTTP request. Only http and https addresses are fetched, redirects included, unless file
// addresses are allowed.
struct HttpRequest {
  HttpMethod method = HttpMethod::Get;
  std::string url{};
  std::vector<std::pair<std::string, std::string>> headers{};
  std::string body{};  // sent with Post
  // Limit on the whole transfer; 0 takes the client's default.
  double timeoutSeconds = 0.0;
  // A bigger answer fails with a network error rather than filling memory; 0 takes
  // HttpClient::kMaxBodyBytes.
  size_t maxBodyBytes = 0;
  // Also file: addresses. Only for addresses from the installation's own settings, never for ones
  // that arrived over the network.
  bool allowFileUrl = false;
};

// What came back.
struct HttpResponse {
  int status = 0;          // of the final answer; 0 when there was none (network error, file)
  std::string statusLine;  // of the final answer, e.g. "HTTP/1.1 404 Not Found"
  std::vector<std::pair<std::string, std::string>> headers;  // of the final answer
  std::string body;
  std::string networkError;  // why the transfer did not complete; empty when it did

  // The first header of that name, compared without regard to case; empty when there is none.
  std::string Header(std::string_view name) const;
  // The failure as one text: the network error, else the status line of an HTTP error (400 and
  // above); empty for a success.
  std::string ErrorText() const;
};

}  // namespace engine
