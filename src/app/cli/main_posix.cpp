// quenzar-cli on Linux: the arguments are the file system's bytes, UTF-8.

#include <string>
#include <vector>

#include "app/cli/run_cli.h"

int main(int argc, char** argv) {
  return quenzar::cli::runCli(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
