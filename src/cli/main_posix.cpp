// quenzar-cli on Linux: the arguments are the locale's bytes, as the file
// system takes them; run_cli reads them in the locale's character set.

#include <string>
#include <vector>

#include "cli/run_cli.h"

int main(int argc, char** argv) {
  return quenzar::cli::runCli(std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc));
}
