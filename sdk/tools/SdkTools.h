#pragma once

#include <string>
#include <string_view>

namespace ZentuSDK::Tools {

// File locations, the app store page of a package, rating and the share sheet. Main thread only.
// A package name goes into addresses percent-encoded, whatever it holds.
class SdkTools {
 public:
  // `filename` in the SDK file folder: the parent of the persistent data folder, as on the phone
  // (here DataFolder()/app, since PersistentDataPath() is DataFolder()/app/files).
  static std::string PathForFile(std::string_view filename);
  // The same rule for a given persistent data folder.
  static std::string PathForFile(std::string_view persistentDataPath, std::string_view filename);
  // A file shipped in the streaming-assets folder.
  static std::string GetDataFilePath(std::string_view fileName);
  // Not empty, no "/" or "\", not "." or "..": a name that stays inside the folder it is joined to.
  static bool IsPlainFileName(std::string_view name);

  static void Download(const std::string& package);
  static void Rate(const std::string& package);
  static void ShareOther(const std::string& package);
  // The store page through OpenMarket1, else through OpenMarket2.
  static void OpenGooglePlay(const std::string& package);
  // The store's own page of the package (on a phone, the store app; here its web page).
  static void OpenMarket1(const std::string& package);
  // The store address for any app that takes it.
  static void OpenMarket2(const std::string& package);

  // The store's public web page of the package.
  static std::string StorePageUrl(std::string_view package);
};

}  // namespace ZentuSDK::Tools
