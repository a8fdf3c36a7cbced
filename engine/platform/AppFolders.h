#pragma once

#include <string>

namespace engine {

// Where the installation keeps its data and where the shipped content lies.
//   DataFolder()          one per installation: --data-dir, else $XDG_DATA_HOME/torvane/lu
//                         (~/.local/share/torvane/lu without XDG_DATA_HOME); created on Configure
//   PersistentDataPath()  DataFolder()/files, the app's own files folder (as on a phone)
//   ContentFolder()       shipped, read-only content: the "content" folder next to the executable
//   StreamingAssetsPath() ContentFolder()/StreamingAssets
//   DataPath()            ContentFolder()
class AppFolders {
 public:
  // Empty arguments take the defaults above. Returns false (and logs) when the data folder
  // cannot be created.
  static bool Configure(const std::string& dataFolder = {}, const std::string& contentFolder = {});
  static const std::string& DataFolder();
  static const std::string& PersistentDataPath();
  static const std::string& ContentFolder();
  static const std::string& StreamingAssetsPath();
  static const std::string& DataPath();
};

}  // namespace engine
