// velmar-cli: runs one menu command on a mileage file from the shell, for scripts and answer keys.
#include <iostream>
#include <string>
#include <vector>

#include "cli/batch_runner.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + 1, argv + argc);
  return velmar::cli::RunBatch(args, std::cout, std::cerr);
}
