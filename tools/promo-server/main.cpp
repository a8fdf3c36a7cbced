// build/promo-server: a development promotion server on this machine, for trying the promotion
// client by hand.
//
//   build/promo-server --port 8787 --folder tools/promo-server/sample
//   ./run --set promo.serverUrl=http://127.0.0.1:8787

#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>

#include "tools/promo-server/PromoServer.h"

namespace {

int Usage(const std::string& error) {
  std::cerr << "promo-server: " << error << "\n"
            << "usage: promo-server [--port N] [--host ADDRESS] --folder FOLDER\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  PromoServer::Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view flag = argv[i];
    if (i + 1 >= argc) return Usage(std::string(flag) + " needs a value");
    const std::string value = argv[++i];
    if (flag == "--port") {
      char* end = nullptr;
      const long port = std::strtol(value.c_str(), &end, 10);
      if (*end || port < 0 || port > 65535) return Usage("--port takes 0 to 65535");
      options.port = static_cast<int>(port);
    } else if (flag == "--host") {
      options.host = value;
    } else if (flag == "--folder") {
      options.folder = value;
    } else {
      return Usage("unknown flag " + std::string(flag));
    }
  }
  if (options.folder.empty()) return Usage("--folder is needed");

  // Ctrl+C and kill are taken here, by the main thread alone: the server's threads, started after,
  // inherit the mask.
  sigset_t stops;
  sigemptyset(&stops);
  sigaddset(&stops, SIGINT);
  sigaddset(&stops, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stops, nullptr);
  PromoServer server(options);
  std::string error;
  if (!server.Start(error)) {
    std::cerr << "promo-server: " << error << "\n";
    return 1;
  }
  std::cout << "Promotion server on http://" << options.host << ":" << server.port() << " with the lists of "
            << options.folder.string() << std::endl;
  std::cout << "Point the game at it: ./run --set promo.serverUrl=http://" << options.host << ":" << server.port()
            << std::endl;
  int received = 0;
  sigwait(&stops, &received);
  server.Stop();
  return 0;
}
