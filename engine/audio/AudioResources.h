#pragma once

#include <string>

namespace engine {

// Makes the shipped sound files loadable as resources.
class AudioResources {
 public:
  // Registers every WAV file under ContentFolder()/folder, subfolders included, under its path
  // from the content folder without ".wav": content/Audio/click.wav loads as "Audio/click". Each
  // clip is read from disk on its first load. Returns how many were registered.
  static int RegisterFolder(const std::string& folder);
};

}  // namespace engine
