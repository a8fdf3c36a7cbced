/*
 * Builds file paths and takes a package name to the app store or the share sheet. Download and
 * Rate log the request, record an analytics event and then hand over to OpenGooglePlay, so the
 * event is recorded before a page is tried. OpenGooglePlay turns to the second store address when
 * the first throws. Sharing has no second way: a failure there is logged and goes no further.
 */
#include "sdk/tools/SdkTools.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/net/Url.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Application.h"
#include "engine/services/ShareSheet.h"
#include "sdk/core/Analytics.h"
#include "sdk/core/EventType.h"

namespace ZentuSDK::Tools {
namespace {

using engine::Log;
using Analytics::Analytics;

// One "/" between the parts, whatever they end or begin with.
std::string Joined(std::string_view folder, std::string_view name) {
  while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
  while (!name.empty() && name.front() == '/') name.remove_prefix(1);
  std::string path(folder);
  path += '/';
  path += name;
  return path;
}

}  // namespace

std::string SdkTools::PathForFile(std::string_view filename) {
  return PathForFile(engine::AppFolders::PersistentDataPath(), filename);
}

std::string SdkTools::PathForFile(std::string_view persistentDataPath, std::string_view filename) {
  // The last "/" decides the parent: "/d/app/files" is cut at index 6 to "/d/app", and "a.txt"
  // then gives "/d/app/a.txt". The folder must come without a trailing "/", or the cut takes off
  // only that slash.
  const size_t cut = persistentDataPath.rfind('/');
  const std::string_view parent = cut == std::string_view::npos ? std::string_view() : persistentDataPath.substr(0, cut);
  return Joined(parent, filename);
}

std::string SdkTools::GetDataFilePath(std::string_view fileName) {
  return engine::AppFolders::StreamingAssetsPath() + "/" + std::string(fileName);
}

bool SdkTools::IsPlainFileName(std::string_view name) {
  // The length 3 keeps the NUL in the set, which a plain C string would drop. C file calls end a
  // name at its first NUL, so such a name is refused too.
  return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

std::string SdkTools::StorePageUrl(std::string_view package) {
  return "https://play.google.com/store/apps/details?id=" + engine::UrlEscape(package);
}

void SdkTools::Download(const std::string& package) {
  Log::Info("Download: " + package);
  Analytics::Event({EventType::Other, OtherEnum::Download, package});
  OpenGooglePlay(package);
}

void SdkTools::Rate(const std::string& package) {
  Log::Info("Rate: " + package);
  Analytics::Event({EventType::Other, OtherEnum::Rate, package});
  OpenGooglePlay(package);
}

void SdkTools::OpenGooglePlay(const std::string& package) {
  try {
    // Only an exception leads to the second address; a call that returns counts as opened. What
    // OpenMarket2 throws goes on to the caller.
    OpenMarket1(package);
  } catch (const std::exception& e) {
    Log::Error(e.what());
    OpenMarket2(package);
  }
}

void SdkTools::OpenMarket1(const std::string& package) { engine::Application::OpenURL(StorePageUrl(package)); }

void SdkTools::OpenMarket2(const std::string& package) {
  engine::Application::OpenURL("market://details?id=" + engine::UrlEscape(package));
}

void SdkTools::ShareOther(const std::string& package) {
  Log::Info("ShareOther:" + package);
  Analytics::Event({EventType::Other, OtherEnum::ShareOther, package});
  try {
    const std::string product = engine::Application::kProductName;
    engine::ShareSheet::ShareText("Share Games", product, product + " Great Game. Download Url " + StorePageUrl(package));
  } catch (const std::exception& e) {
    Log::Error(e.what());
  }
}

}  // namespace ZentuSDK::Tools
