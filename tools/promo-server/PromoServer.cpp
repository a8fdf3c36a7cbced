/*
 * Answers the promotion client over HTTP. Start registers the two routes, binds the port on the
 * caller's thread and then listens on a second thread until Stop. The route handlers only wrap
 * Answer and Picture, which read the folder again for each request and also work on a server that
 * was never started. Both leave the object unchanged, so requests may run side by side, and only
 * printing takes a lock. The handlers keep pointers to the server object and its Impl, which is
 * why the destructor stops and joins before either goes.
 */
#include "tools/promo-server/PromoServer.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <iostream>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/platform/DataFiles.h"
#include "tools/promo-server/SamplePictures.h"

namespace {

using nlohmann::json;

// Letters, digits, ".", "_" and "-", not starting with a dot: a name that stays in its folder.
bool PlainName(std::string_view name) {
  // isalnum is undefined for negative values, which a plain char can hold for bytes above 127,
  // hence the cast.
  return !name.empty() && name.front() != '.' && std::all_of(name.begin(), name.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-';
  });
}

// A file of the folder, none when it is not there; no list or picture is near the bound.
std::optional<std::string> ReadWhole(const std::filesystem::path& file) {
  constexpr size_t kMaxBytes = size_t{16} << 20;
  std::string ignored;
  return engine::ReadFile(file.string(), kMaxBytes, ignored);
}

std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

std::string Refusal(int rc, const std::string& msg) { return json{{"rc", rc}, {"msg", msg}, {"data", ""}}.dump(); }

// Whatever the client sent, as the log line shows it.
std::string TextOf(const json& request, const char* member) {
  const auto it = request.find(member);
  // "?" is not a plain name, so a request without a package falls through to the default list.
  if (it == request.end()) return "?";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

struct PromoServer::Impl {
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Held while a line is printed, since httplib runs handlers on several threads and their lines
  // would otherwise mix.
  std::mutex printing;
};

PromoServer::PromoServer(Options options) : options_(std::move(options)), impl_(std::make_unique<Impl>()) {
  // One request a connection: a connection kept alive would hold up a stop for seconds.
  impl_->server.set_keep_alive_max_count(1);
}

PromoServer::~PromoServer() { Stop(); }

bool PromoServer::Start(std::string& error) {
  httplib::Server& server = impl_->server;
  const auto print = [impl = impl_.get()](const std::string& line) {
    std::lock_guard lock(impl->printing);
    std::cout << line << std::endl;
  };
  server.Post("/Hollin/HollinTovi", [this, print](const httplib::Request& req, httplib::Response& res) {
    const std::string address = "http://" + req.get_header_value("Host");
    res.set_content(Answer(req.body, address), "application/json");
    print("POST /Hollin/HollinTovi " + req.body + " -> " + std::to_string(res.body.size()) + " bytes");
  });
  server.Get(R"(/pictures/([^/]+))", [this, print](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.matches[1];
    if (const std::optional<std::string> picture = Picture(name)) {
      res.set_content(*picture, "image/png");
      print("GET " + req.path + " -> " + std::to_string(picture->size()) + " bytes");
    } else {
      res.status = 404;
      print("GET " + req.path + " -> 404");
    }
  });
  if (options_.port == 0) {
    impl_->port = server.bind_to_any_port(options_.host);
  } else {
    // bind_to_port gives only success or failure, so it is turned into the form bind_to_any_port
    // uses: the port, or a negative number.
    impl_->port = server.bind_to_port(options_.host, options_.port) ? options_.port : -1;
  }
  if (impl_->port <= 0) {
    error = "cannot listen on " + options_.host + ":" + std::to_string(options_.port);
    return false;
  }
  // httplib's stop does nothing to a server that is not running yet, so Start waits below until it
  // is; otherwise an immediate Stop could be lost and its join would hang.
  impl_->thread = std::thread([impl = impl_.get()] { impl->server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::yield();
  return true;
}

void PromoServer::Stop() {
  // Stopping makes the listening call return, which the join relies on. A second Stop finds no
  // joinable thread and does nothing more.
  impl_->server.stop();
  if (impl_->thread.joinable()) impl_->thread.join();
}

int PromoServer::port() const { return impl_->port; }

std::string PromoServer::Answer(std::string_view requestBody, std::string_view serverAddress) const {
  // With exceptions off, malformed text gives a discarded value, which is not an object and so
  // gets the same refusal as a JSON array or number.
  const json request = json::parse(requestBody, nullptr, false);
  if (!request.is_object()) return Refusal(1, "the request is not a JSON object");
  const std::string package = TextOf(request, "PackageName");
  std::optional<std::string> list;
  if (PlainName(package)) list = ReadWhole(options_.folder / (package + ".xml"));
  if (!list) list = ReadWhole(options_.folder / "default.xml");
  if (!list) return Refusal(2, "no list for " + package);
  return json{{"rc", 0}, {"msg", "ok"}, {"data", Replaced(*list, "{server}", serverAddress)}}.dump();
}

std::optional<std::string> PromoServer::Picture(std::string_view name) const {
  if (!PlainName(name)) return std::nullopt;
  // The folder comes first, so a file there replaces the sample of the same name.
  if (std::optional<std::string> file = ReadWhole(options_.folder / "pictures" / name)) return file;
  return promo_server::SamplePicture(name);
}
