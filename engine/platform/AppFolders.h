#pragma once

#include <string>

namespace engine {

// Where the installation keeps its data and where the shipped content lies.
//   DataFolder()          one per installation: --data-dir, else $XDG_DATA_HOME/torvane/lu
//                         (~/.local/share/torvane/lu without XDG_DATA_HOME); created on Configure
//   PersistentDataPath()  DataFolder()/app/files, the app's own files folder. As on a phone it lies
//                         in the app's private folder, DataFolder()/app (its owner's alone), where
//                         the SDK keeps what it downloads: whatever a server names its files, they
//                         can never take the place of the game's own (prefs.db, settings.json…)
//   ContentFolder()       shipped, read-only content: the "content" folder next to the executable
//   StreamingAssetsPath() ContentFolder()/StreamingAssets
//   DataPath()            ContentFolder()
class AppFolders {
 public:
  // Empty arguments take the defaults above. Returns false (and logs) when the data folder
  // cannot be created. A data folder that exists but is read-only is used as it is (see
  // DataFolderWritable).
  static bool Configure(const std::string& dataFolder = {}, const std::string& contentFolder = {});
  static const std::string& DataFolder();
  // False for a read-only data folder: what it holds can be read, nothing written there is kept.
  static bool DataFolderWritable();
  // The file or folder exists and this process may not write to it (access(2) with the effective
  // ids, so root writes anywhere but on a read-only file system).
  static bool IsReadOnly(const std::string& path);
  // Whether errno `error` says that the place may not be written (permissions, a read-only file
  // system) rather than that writing failed.
  static bool IsWriteRefusal(int error);
  static const std::string& PersistentDataPath();
  static const std::string& ContentFolder();
  static const std::string& StreamingAssetsPath();
  static const std::string& DataPath();
};

}  // namespace engine
