/*
 * Walks a content folder and registers a loader for each sound found, without opening the sounds.
 */
#include "engine/audio/AudioResources.h"

#include <filesystem>
#include <system_error>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/platform/AppFolders.h"
#include "engine/platform/Resources.h"

namespace engine {

int AudioResources::RegisterFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path content(AppFolders::ContentFolder());
  std::error_code error;
  fs::recursive_directory_iterator it(content / folder, error);
  // A missing folder is not fatal: it is logged and counts as zero sounds.
  if (error) {
    Log::Warning("Audio: no sound folder " + (content / folder).string());
    return 0;
  }
  int count = 0;
  for (const fs::directory_entry& entry : it) {
    // The comparison is case-sensitive, so "click.WAV" is passed over.
    if (!entry.is_regular_file(error) || entry.path().extension() != ".wav") continue;
    std::string path = entry.path().lexically_relative(content).replace_extension().generic_string();
    // The loader keeps its own copy of the full path, because it runs long after the loop's entry
    // is gone.
    Resources::Register(std::move(path), [file = entry.path().string()] { return AudioClip::LoadWav(file); });
    ++count;
  }
  return count;
}

}  // namespace engine
