#include "engine/platform/AppFolders.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Absolute and without "." or ".." parts or a trailing separator, so that later changes of the
// working directory do not move it.
std::string Normalised(const fs::path& path) {
  std::error_code error;
  fs::path absolute = fs::absolute(path, error).lexically_normal();
  if (!absolute.has_filename() && absolute.has_relative_path()) absolute = absolute.parent_path();
  return absolute.string();
}

fs::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
  return fs::path();
}

fs::path DefaultDataFolder() {
  // An empty or relative XDG_DATA_HOME is invalid and counts as unset.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const fs::path base = xdg && fs::path(xdg).is_absolute() ? fs::path(xdg) : HomeFolder() / ".local" / "share";
  return base / "torvane" / "lu";
}

// The one system-specific lookup: /proc/self/exe names the running program on Linux and Android.
fs::path ExecutableFolder() {
  std::error_code error;
  const fs::path executable = fs::read_symlink("/proc/self/exe", error);
  if (!error) return executable.parent_path();
  Log::Warning("AppFolders: cannot find the executable (" + error.message() +
               "); looking for content in the working directory");
  return fs::current_path(error);
}

struct Folders {
  std::string data, files, content, streamingAssets;
  bool dataWritable = true;

  void Assign(const std::string& dataFolder, const std::string& contentFolder) {
    data = Normalised(dataFolder.empty() ? DefaultDataFolder() : fs::path(dataFolder));
    files = Normalised(fs::path(data) / "app" / "files");
    content = Normalised(contentFolder.empty() ? ExecutableFolder() / "content" : fs::path(contentFolder));
    streamingAssets = Normalised(fs::path(content) / "StreamingAssets");
  }
};

// Until Configure runs, the folders are the defaults (not yet created).
Folders& TheFolders() {
  static Folders folders = [] {
    Folders defaults;
    defaults.Assign({}, {});
    return defaults;
  }();
  return folders;
}

}  // namespace

bool AppFolders::Configure(const std::string& dataFolder, const std::string& contentFolder) {
  Folders& folders = TheFolders();
  folders.Assign(dataFolder, contentFolder);
  std::error_code error;
  folders.dataWritable = !IsReadOnly(folders.data);
  if (!folders.dataWritable) return true;
  fs::create_directories(folders.files, error);
  if (error) {
    Log::Error("AppFolders: cannot create the data folder " + folders.data + " (" + error.message() + ")");
    return false;
  }
  // What the SDK keeps there (the promotion list with an ad network's app signature among it) is
  // the app's alone, as a phone keeps an app's private folder.
  fs::permissions(fs::path(folders.files).parent_path(), fs::perms::owner_all, fs::perm_options::replace, error);
  if (error) Log::Warning("AppFolders: cannot make the app's folder private (" + error.message() + ")");
  return true;
}

const std::string& AppFolders::DataFolder() { return TheFolders().data; }
bool AppFolders::DataFolderWritable() { return TheFolders().dataWritable; }

bool AppFolders::IsReadOnly(const std::string& path) {
  return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0 && IsWriteRefusal(errno);
}

bool AppFolders::IsWriteRefusal(int error) { return error == EACCES || error == EROFS || error == EPERM; }

const std::string& AppFolders::PersistentDataPath() { return TheFolders().files; }
const std::string& AppFolders::ContentFolder() { return TheFolders().content; }
const std::string& AppFolders::StreamingAssetsPath() { return TheFolders().streamingAssets; }
const std::string& AppFolders::DataPath() { return TheFolders().content; }

}  // namespace engine
