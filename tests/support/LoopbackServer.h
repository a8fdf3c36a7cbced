#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One request as a route sees it.
struct LoopbackRequest {
  std::string method{};
  std::string path{};
  std::string body{};
  std::vector<std::pair<std::string, std::string>> headers{};
  std::vector<std::pair<std::string, std::string>> params{};  // of the query

  // The first header of that name, compared without regard to case; empty when there is none.
  std::string Header(std::string_view name) const;
  // The first query parameter of that name; empty when there is none.
  std::string Param(std::string_view name) const;
};

// What a route answers; a 200 with an empty text body unless it says otherwise.
struct LoopbackResponse {
  int status = 200;
  std::string body{};
  std::string contentType = "text/plain";
  std::vector<std::pair<std::string, std::string>> headers{};
};

using LoopbackRoute = std::function<void(const LoopbackRequest& request, LoopbackResponse& response)>;

// A real HTTP server on 127.0.0.1, on a free port. Routes are added before Start and run on the
// server's own threads, so what they share with the test needs a lock or an atomic.
class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void Get(const std::string& path, LoopbackRoute route);
  void Post(const std::string& path, LoopbackRoute route);
  // Takes connections from now on.
  void Start();
  // Stops taking connections and waits for the server's threads; later requests are refused.
  void Stop();

  // http://127.0.0.1:<its port><path>
  std::string Url(std::string_view path) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A loopback port that takes connections and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  std::string Url(std::string_view path) const;

 private:
  int port_ = 0;
  int socket_ = -1;
};

// The address of a loopback port where nothing listens, so connections are refused.
std::string RefusedUrl(std::string_view path);
