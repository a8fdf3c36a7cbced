/*
 * Makes a uniquely named folder with mkdtemp, which fills in the pattern's X's in place, and
 * removes it through the error_code overload, because a destructor must not throw.
 */
#include "tests/support/TempDir.h"

#include <fstream>
#include <stdexcept>

#include <stdlib.h>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "lu-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::string& text) const {
  const std::string p = file(name);
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
  return p;
}
