// Synthesises the game's sounds into a content folder: lu_soundgen CONTENT_FOLDER [STAMP_FILE]

#include <cstdio>
#include <fstream>

#include "tools/soundgen/SoundBank.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s CONTENT_FOLDER [STAMP_FILE]\n", argv[0]);
    return 2;
  }
  if (!soundgen::WriteAll(argv[1])) return 1;
  if (argc > 2) std::ofstream(argv[2]) << soundgen::Sounds().size() << " sounds\n";
  return 0;
}
