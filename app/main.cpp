/*
 * Hands the parsed command line to GameHost, whose result becomes the exit code; a bad command
 * line prints its error and the usage, and exits with 2.
 */
#include <iostream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "app/RunOptions.h"

int main(int argc, char** argv) {
  std::string error;
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::optional<RunOptions> options = RunOptions::Parse(args, error);
  if (!options) {
    std::cerr << "lu: " << error << "\n" << RunOptions::Usage();
    return 2;
  }
  if (options->help) {
    std::cout << RunOptions::Usage();
    return 0;
  }
  return GameHost(std::move(*options)).Run();
}
