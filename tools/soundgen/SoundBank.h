#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/soundgen/Synth.h"

namespace soundgen {

// One sound of the game: its path under the content folder without ".wav" (the resource path
// the game loads it by) and how to make it.
struct Sound {
  std::string path;
  bool loops;
  std::function<Buffer()> make;
};

// Every sound the game plays.
const std::vector<Sound>& Sounds();

// Writes every sound as a WAV file into `contentFolder`; false (and a message on stderr) when
// a file cannot be written.
bool WriteAll(const std::string& contentFolder);

}  // namespace soundgen
