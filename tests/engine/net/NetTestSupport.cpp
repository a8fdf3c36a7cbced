#include "tests/engine/net/NetTestSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine::test {
namespace {

// A socket bound to a free loopback port; aborts the test binary when the system has none.
int BoundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    std::abort();
  }
  port = ntohs(address.sin_port);
  return fd;
}

std::string LoopbackUrl(int port, std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

}  // namespace

LoopbackServer::~LoopbackServer() {
  server_.stop();
  if (thread_.joinable()) thread_.join();
}

void LoopbackServer::Start() {
  // One request a connection: a kept-alive connection would hold the server's stop for seconds.
  server_.set_keep_alive_max_count(1);
  port_ = server_.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) std::abort();
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  // A stop before the accept loop runs would not reach it; the socket already takes connections.
  while (!server_.is_running()) std::this_thread::yield();
}

std::string LoopbackServer::Url(std::string_view path) const { return LoopbackUrl(port_, path); }

SilentServer::SilentServer() : socket_(BoundSocket(port_)) {
  if (::listen(socket_, 16) != 0) std::abort();
}

SilentServer::~SilentServer() { ::close(socket_); }

std::string SilentServer::Url(std::string_view path) const { return LoopbackUrl(port_, path); }

std::string RefusedUrl(std::string_view path) {
  int port = 0;
  ::close(BoundSocket(port));
  return LoopbackUrl(port, path);
}

bool RunFramesUntil(Engine& engine, const std::function<bool()>& done, double capSeconds) {
  const auto cap = std::chrono::steady_clock::now() + std::chrono::duration<double>(capSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > cap) return false;
    engine.Frame(1.0 / 60.0);
  }
  return true;
}

}  // namespace engine::test
