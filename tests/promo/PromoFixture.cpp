/*
 * Builds a headless engine and a loopback promotion server for each test and takes them down
 * again. Tests set the answer and pictures, step frames until the HTTP client has nothing pending,
 * and then read copies of what the server recorded. The server's handlers and the test share those
 * containers, so each access takes mutex_. The promotion client keeps its state in statics, which
 * the constructor resets before the engine exists. FloodServer stands apart: it works on a raw
 * socket so that it can send a huge body and see the client hang up.
 */
#include "tests/promo/PromoFixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "engine/render/Texture.h"
#include "promo/AdsIds.h"
#include "promo/AdsTovi.h"
#include "promo/GameR.h"
#include "promo/MaroCheck.h"
#include "sdk/tools/SdkTools.h"
#include "tests/engine/net/NetTestSupport.h"
#include "tests/engine/services/TestPictures.h"

namespace promotest {

// `inner` goes in as it is, without escaping, so a test can also pass markup that is broken; an &
// in a text is the caller's to escape.
std::string List(const std::string& inner) { return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<game>" + inner + "</game>"; }

// Pairs rather than a map keep the elements in the order given and let a name occur twice.
std::string Ad(const std::vector<std::pair<std::string, std::string>>& elements) {
  std::string ad = "<ad>";
  for (const auto& [name, text] : elements) ad += "<" + name + ">" + text + "</" + name + ">";
  return ad + "</ad>";
}

// The list travels as a JSON string inside the answer, so its quotes and line breaks are escaped
// here. It has to be valid UTF-8, or dump throws.
std::string Answer(const std::string& list) { return nlohmann::json{{"rc", 0}, {"msg", "ok"}, {"data", list}}.dump(); }

std::string Png(int width, int height) {
  const std::vector<uint8_t> file = engine::test::Png(width, height);
  return {file.begin(), file.end()};
}

// Multiplies before dividing to stay exact in whole numbers: 800 × 3 / 5 = 480.
void PromoTest::SetScreenWidth(int width) { engine::Screen::SetSize(width, width * 3 / 5); }

FloodServer::FloodServer() {
  socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  // The port is left at 0, so the system picks a free one and getsockname reads it back. The
  // socket already listens when the constructor returns, so a client can connect at once.
  if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0 || ::listen(socket_, 4) != 0) {
    std::abort();
  }
  port_ = ntohs(address.sin_port);
  thread_ = std::thread([this] { Serve(); });
}

FloodServer::~FloodServer() {
  // Wakes the accept with an error, ending the thread.
  ::shutdown(socket_, SHUT_RDWR);
  // Joining before closing keeps the thread from calling accept on a descriptor number that is
  // already free for reuse.
  thread_.join();
  ::close(socket_);
}

std::string FloodServer::Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

void FloodServer::Serve() {
  // Serves one client at a time, and the request's content makes no difference to the answer.
  for (;;) {
    const int client = ::accept(socket_, nullptr, nullptr);
    if (client < 0) return;
    char request[4096];
    [[maybe_unused]] const ssize_t read = ::recv(client, request, sizeof request, 0);
    const std::string head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                             std::to_string(kBytes) + "\r\n\r\n";
    // MSG_NOSIGNAL turns a client's hang-up into an error result; without it SIGPIPE would end the
    // whole test process.
    ssize_t put = ::send(client, head.data(), head.size(), MSG_NOSIGNAL);
    const std::string block(64 << 10, '{');
    // A send may take only part of a block, so the total grows by what was really sent. After a
    // failure `put` is −1 and the total is worthless, but the condition looks at `put` first and
    // ends the loop.
    for (size_t total = 0; put > 0 && total < kBytes; total += static_cast<size_t>(put)) {
      put = ::send(client, block.data(), std::min(block.size(), kBytes - total), MSG_NOSIGNAL);
      if (put > 0) sent_ += static_cast<size_t>(put);
    }
    ::close(client);
  }
}

PromoTest::PromoTest() {
  engine::AppFolders::Configure(folder.path().string(), (folder.path() / "content").string());
  engine::Settings::Clear();
  // Store pages and web addresses are logged, not opened.
  engine::Application::SetHeadless(true);
  SetScreenWidth(800);
  // The promotion client's state as a new run finds it.
  AdsTovi::bTest = false;
  // Statics last for the whole process, so any value not reset here would carry over from the test
  // before. A new static in the client belongs in this list.
  AdsTovi::ret = -1;
  AdsTovi::rmd = {};
  AdsTovi::gameToviManager = {};
  AdsTovi::bUpdateImageToBtn = false;
  AdsIds::admobBannerId = AdsIds::admobFullId = AdsIds::secondNetworkId = AdsIds::chartboostAppId =
      AdsIds::chartboostAppSign = "";
  GameR::packageName = "com.torvane.lu";
  GameR::gameState = GameStateMaro::MENU;
  MaroCheck::gameInterfaceSet = [] { return true; };

  engine = std::make_unique<engine::Engine>();
  engine->AddSystem<engine::InputDevices>(engine::InputDevices::Options{.platformEvents = false});
  engine->AddSystem<engine::UISystem>();
  engine->AddSystem<engine::NetSystem>();

  server.Post("/Hollin/HollinTovi", [this](const LoopbackRequest& request, LoopbackResponse& response) {
    std::lock_guard lock(mutex_);
    // Parsing without exceptions records a malformed body as a discarded value instead of throwing
    // inside the handler.
    posts_.push_back(nlohmann::json::parse(request.body, nullptr, false));
    response.body = answer_;
    response.contentType = "application/json";
  });
  server.Get(R"(/pictures/(.+))", [this](const LoopbackRequest& request, LoopbackResponse& response) {
    std::lock_guard lock(mutex_);
    const std::string name = request.path.substr(std::string("/pictures/").size());
    // Noted before the lookup, so requests answered with 404 are recorded too. For
    // "/pictures/a.png" the name is "a.png".
    pictureRequests_.push_back(name);
    if (const auto it = pictures_.find(name); it != pictures_.end()) {
      response.body = it->second;
      response.contentType = "image/png";
    } else {
      response.status = 404;
    }
  });
  // Both handlers are registered before the server starts, and the client gets the address only
  // once it runs.
  server.Start();
  PointAt(server.Url(""));
}

PromoTest::~PromoTest() {
  // The engine goes first, while the server its client may still be talking to is running. Errors
  // logged during this shutdown are also caught by the check below.
  engine.reset();
  server.Stop();
  engine::Settings::Clear();
  engine::Application::SetHeadless(false);
  if (!errorsExpected_) {
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

void PromoTest::Serve(std::string answer) {
  std::lock_guard lock(mutex_);
  answer_ = std::move(answer);
}

void PromoTest::ServePicture(const std::string& name, std::string bytes) {
  std::lock_guard lock(mutex_);
  pictures_[name] = std::move(bytes);
}

void PromoTest::PointAt(const std::string& serverUrl) { engine::Settings::Set("promo.serverUrl", serverUrl); }

void PromoTest::WriteSdkFile(const std::string& name, const std::string& bytes) const {
  // The temporary stream closes at the end of the statement, so the file is complete when the call
  // returns.
  std::ofstream(ZentuSDK::Tools::SdkTools::PathForFile(name), std::ios::binary) << bytes;
}

std::string PromoTest::ReadSdkFile(const std::string& name) const {
  // A missing file reads as an empty string; SdkFileExists tells the two apart.
  std::ifstream in(ZentuSDK::Tools::SdkTools::PathForFile(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool PromoTest::SdkFileExists(const std::string& name) const {
  return std::filesystem::exists(ZentuSDK::Tools::SdkTools::PathForFile(name));
}

MaroAds& PromoTest::CreateOverlay() {
  engine::GameObject* node = engine::GameObject::Create("MaroAds");
  // An inactive node holds the component back until both pictures are set; activating it then
  // starts the overlay.
  node->SetActive(false);
  auto* overlay = node->AddComponent<MaroAds>();
  overlay->gameImg = std::make_shared<engine::Texture2D>(240, 240);
  overlay->gameClose = std::make_shared<engine::Texture2D>(135, 138);
  node->SetActive(true);
  return *overlay;
}

void PromoTest::Frames(int count) {
  for (int i = 0; i < count; ++i) engine->Frame(kFrame);
}

bool PromoTest::RunFramesUntil(const std::function<bool()>& done) { return engine::test::RunFramesUntil(*engine, done); }

void PromoTest::AwaitAnswer() {
  engine::HttpClient& http = engine::NetSystem::Current()->http();
  // Both conditions are needed: nothing is pending before the request goes out, and the server
  // records the request before the client has handled the answer.
  ASSERT_TRUE(RunFramesUntil([&] { return !Posts().empty() && http.pendingCount() == 0; }));
}

void PromoTest::Settle() {
  engine::HttpClient& http = engine::NetSystem::Current()->http();
  ASSERT_TRUE(RunFramesUntil([&] { return http.pendingCount() == 0; }));
  // Work runs in order: once this has come back, everything posted before it has.
  auto landed = std::make_shared<std::atomic<bool>>(false);
  // The flag is shared with the callback, so one that arrives after a failed wait still has
  // something valid to write to.
  http.PostWork([landed] { return [landed] { *landed = true; }; });
  ASSERT_TRUE(RunFramesUntil([&] { return landed->load(); }));
  Frames(1);  // the overlay's next pass loads what came
}

void PromoTest::Tap(float x, float y) {
  // Input counts from the bottom, the overlay from the top: on a 480 high screen y 55 becomes 425.
  const engine::Vector2 at{x, static_cast<float>(engine::Screen::height()) - y};
  engine::Input::InjectPointer(engine::TouchPhase::Began, at);
  // The press gets a frame of its own, so that the UI sees press and release one after the other.
  Frames(1);
  engine::Input::InjectPointer(engine::TouchPhase::Ended, at);
  Frames(2);
}

std::vector<nlohmann::json> PromoTest::Posts() const {
  std::lock_guard lock(mutex_);
  return posts_;
}

std::vector<std::string> PromoTest::PictureRequests() const {
  std::lock_guard lock(mutex_);
  return pictureRequests_;
}

// `count` is normally the number of lines noted before an action; if it is past the end, the
// result is empty.
std::vector<std::string> PromoTest::LinesAfter(size_t count, engine::LogLevel level,
                                               const std::vector<std::string>& prefixes) const {
  const std::vector<engine::test::LogCapture::Line> lines = log.Lines();
  std::vector<std::string> texts;
  for (size_t i = count; i < lines.size(); ++i) {
    const bool wanted = prefixes.empty() || std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) {
      return lines[i].text.starts_with(p);
    });
    if (lines[i].level == level && wanted) texts.push_back(lines[i].text);
  }
  return texts;
}

bool PromoTest::Logged(engine::LogLevel level, const std::string& part) const { return log.Count(level, part) > 0; }

}  // namespace promotest
