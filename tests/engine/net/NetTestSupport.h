#pragma once

#include <httplib.h>

#include <functional>
#include <string>
#include <string_view>
#include <thread>

namespace engine {
class Engine;
}

namespace engine::test {

// An HTTP server on 127.0.0.1, on a free port, served by a thread of its own. Routes are set on
// server() before Start.
class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  httplib::Server& server() { return server_; }
  void Start();
  std::string Url(std::string_view path) const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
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

// Runs frames of 1/60 s until `done` holds; false when it still does not after `capSeconds` of
// wall-clock time (the answer of a real server takes real time to arrive).
bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double capSeconds = 30.0);

}  // namespace engine::test
