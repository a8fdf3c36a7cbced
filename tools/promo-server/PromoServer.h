#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A development promotion server: answers the promotion client's POST to /Hollin/HollinTovi from
// a folder of lists, and serves pictures under /pictures/.
//
// The list for an app is "<PackageName>.xml" in the folder, else "default.xml"; "{server}" in it
// reads as the server's own address, as the client reached it, so a list can point at the
// server's pictures wherever it runs. A picture is the file of that name in "<folder>/pictures",
// else one of the sample pictures drawn by code (SamplePictures.h). Requests and answers are
// printed, one line each.
class PromoServer {
 public:
  struct Options {
    std::filesystem::path folder;
    std::string host = "127.0.0.1";
    int port = 8787;  // 0: any free port
  };

  explicit PromoServer(Options options);
  ~PromoServer();
  PromoServer(const PromoServer&) = delete;
  PromoServer& operator=(const PromoServer&) = delete;

  // Binds the port and serves on a thread of its own; false (with `error`) when it cannot bind.
  bool Start(std::string& error);
  void Stop();
  // The port it took.
  int port() const;

  // The answer to a request body, given the server's own address ("http://host:port").
  std::string Answer(std::string_view requestBody, std::string_view serverAddress) const;
  // The picture of that name; none for a name that is not plain or a picture that is not there.
  std::optional<std::string> Picture(std::string_view name) const;

 private:
  struct Impl;
  Options options_;
  std::unique_ptr<Impl> impl_;
};
