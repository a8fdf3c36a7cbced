/*
 * Provides loopback endpoints for network tests: an HTTP server with routes, a port that stays
 * silent and one that refuses. LoopbackServer hides httplib behind Impl, and Adapt turns each
 * route into an httplib handler by copying the request into plain structs and the answer back.
 * Start binds the port and then listens on a thread of its own, which Stop ends and joins. The
 * other two work on bare sockets from BoundSocket.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <thread>

#include <httplib.h>

namespace {

// A socket bound to a free loopback port; aborts the test binary when the system has none.
int BoundSocket(int& port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname, called after bind, then
  // tells which.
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

// The path is appended as it is, so it must begin with a slash.
std::string LoopbackUrl(int port, std::string_view path) {
  return "http://127.0.0.1:" + std::to_string(port) + std::string(path);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // Ranges of different length are unequal, so a mere prefix does not match. The casts matter
  // because tolower is undefined for negative char values.
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

httplib::Server::Handler Adapt(LoopbackRoute route) {
  return [route = std::move(route)](const httplib::Request& req, httplib::Response& res) {
    LoopbackRequest request{.method = req.method, .path = req.path, .body = req.body};
    // httplib keeps headers and parameters in multimaps, so a name sent twice gives two entries
    // here.
    request.headers.assign(req.headers.begin(), req.headers.end());
    request.params.assign(req.params.begin(), req.params.end());
    LoopbackResponse response;
    route(request, response);
    res.status = response.status;
    for (const auto& [name, value] : response.headers) res.set_header(name, value);
    res.set_content(response.body, response.contentType);
  };
}

}  // namespace

std::string LoopbackRequest::Header(std::string_view name) const {
  for (const auto& [key, value] : headers) {
    if (EqualsIgnoringCase(key, name)) return value;
  }
  return {};
}

std::string LoopbackRequest::Param(std::string_view name) const {
  for (const auto& [key, value] : params) {
    // Parameter names are compared exactly, unlike header names.
    if (key == name) return value;
  }
  return {};
}

struct LoopbackServer::Impl {
  httplib::Server server;
  // Runs inside `server` and must be joined before Impl is destroyed: a std::thread destroyed
  // while joinable ends the program.
  std::thread thread;
  int port = 0;
};

LoopbackServer::LoopbackServer() : impl_(std::make_unique<Impl>()) {
  // One request a connection: a kept-alive connection would hold the server's stop for seconds.
  impl_->server.set_keep_alive_max_count(1);
}

LoopbackServer::~LoopbackServer() { Stop(); }

void LoopbackServer::Get(const std::string& path, LoopbackRoute route) { impl_->server.Get(path, Adapt(std::move(route))); }

void LoopbackServer::Post(const std::string& path, LoopbackRoute route) {
  impl_->server.Post(path, Adapt(std::move(route)));
}

void LoopbackServer::Start() {
  // Binding apart from listening makes the port known here, before the thread starts, so Url works
  // as soon as Start returns.
  impl_->port = impl_->server.bind_to_any_port("127.0.0.1");
  if (impl_->port <= 0) std::abort();
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  // A stop before the accept loop runs would not reach it; the socket already takes connections.
  while (!impl_->server.is_running()) std::this_thread::yield();
}

void LoopbackServer::Stop() {
  impl_->server.stop();
  // After an explicit Stop the destructor comes here again; the thread is then no longer joinable,
  // and the same holds for a server that was not started.
  if (impl_->thread.joinable()) impl_->thread.join();
}

std::string LoopbackServer::Url(std::string_view path) const { return LoopbackUrl(impl_->port, path); }

// port_ is declared before socket_, so its 0 is set first and BoundSocket then fills it in. In the
// other order the initializer would wipe out the port.
SilentServer::SilentServer() : socket_(BoundSocket(port_)) {
  // The system completes connections into this backlog although accept is not called, so a client
  // connects and then waits for an answer.
  if (::listen(socket_, 16) != 0) std::abort();
}

SilentServer::~SilentServer() { ::close(socket_); }

std::string SilentServer::Url(std::string_view path) const { return LoopbackUrl(port_, path); }

std::string RefusedUrl(std::string_view path) {
  // Binding finds a port that nobody uses, and closing the socket at once leaves it without a
  // listener.
  int port = 0;
  ::close(BoundSocket(port));
  return LoopbackUrl(port, path);
}
