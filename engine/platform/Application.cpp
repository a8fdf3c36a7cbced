#include "engine/platform/Application.h"

#include <SDL.h>

#include <atomic>
#include <cctype>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::atomic<bool> headlessRun{false};

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  }
  return true;
}

// Only web and store addresses leave the app: never file:, javascript:, intent: or anything that a
// handler would run. An address holds no spaces or control characters.
bool MayOpen(std::string_view url) {
  for (const char c : url) {
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  }
  for (const std::string_view scheme : {"http://", "https://", "market://"}) {
    if (url.size() > scheme.size() && StartsWithIgnoringCase(url, scheme)) return true;
  }
  return false;
}

}  // namespace

void Application::SetHeadless(bool headless) { headlessRun = headless; }
bool Application::IsHeadless() { return headlessRun; }

void Application::OpenURL(const std::string& url) {
  if (!MayOpen(url)) {
    Log::Error("OpenURL: refused \"" + url + "\"");
    return;
  }
  Log::Info("OpenURL: " + url);
  if (IsHeadless()) return;
  // SDL hands the address to the system's opener directly, with no shell in between.
  if (SDL_OpenURL(url.c_str()) != 0) Log::Error("OpenURL: " + url + " failed (" + SDL_GetError() + ")");
}

void Application::Quit() {
  if (Engine::Exists()) Engine::Current().RequestQuit();
}

void Application::KeepScreenOn(bool on) {
  if (IsHeadless()) {
    Log::Info(std::string("KeepScreenOn: ") + Log::Bool(on));
    return;
  }
  // The hint covers a video subsystem that starts later; the call, one that runs already.
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, on ? "0" : "1");
  if (on) {
    SDL_DisableScreenSaver();
  } else {
    SDL_EnableScreenSaver();
  }
}

}  // namespace engine
