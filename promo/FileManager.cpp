/*
 * Wraps the engine's file helpers for the promotion client and keeps slow writes off the main
 * thread. DownloadFile collects a picture in memory and passes it to SaveInBackground, whose task
 * does the write and returns a second step that reports the result.
 */
#include "promo/FileManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/net/HttpExchange.h"
#include "engine/net/NetSystem.h"
#include "engine/platform/DataFiles.h"
#include "promo/AdsTovi.h"
#include "sdk/tools/SdkTools.h"

std::string FileManager::PathForFile(std::string_view filename) {
  return ZentuSDK::Tools::SdkTools::PathForFile(filename);
}

std::optional<std::string> FileManager::ReadFile(const std::string& filePath, size_t maxBytes, std::string& error) {
  return engine::ReadFile(filePath, maxBytes, error);
}

std::string FileManager::SaveNativeFile(std::string_view bytes, const std::string& path) {
  return engine::ReplaceFile(path, bytes);
}

void FileManager::SaveInBackground(std::string bytes, std::string path, std::function<void()> onSaved) {
  // The outer function only writes; logging and `onSaved` belong to the function it returns, so
  // code that touches main-thread state goes in that inner one.
  auto save = [bytes = std::move(bytes), path = std::move(path), onSaved = std::move(onSaved)]() -> engine::HttpClient::Task {
    std::string error = SaveNativeFile(bytes, path);
    return [error = std::move(error), path, onSaved] {
      if (!error.empty()) {
        engine::Log::Warning("AdsTovi: " + path + " was not saved: " + error);
      } else if (onSaved) {
        onSaved();
      }
    };
  };
  if (engine::NetSystem* net = engine::NetSystem::Current()) {
    net->http().PostWork(std::move(save));
  } else {
    // Without a NetSystem the first call writes at once and the second runs the returned step, so
    // `onSaved` has finished before this returns.
    save()();
  }
}

engine::Routine FileManager::DownloadFile(std::string url, std::string filePath) {
  engine::HttpRequest request;
  // Copied, not moved, because the warning below still names the address.
  request.url = url;
  request.maxBodyBytes = kMaxPictureBytes;
  engine::HttpResponse response;
  co_await engine::Exchange(std::move(request), response);
  if (const std::string error = response.ErrorText(); !error.empty()) {
    engine::Log::Warning("AdsTovi: the picture " + url + " was not downloaded: " + error);
    co_return;
  }
  SaveInBackground(std::move(response.body), std::move(filePath), [] { AdsTovi::bUpdateImageToBtn = true; });
}
