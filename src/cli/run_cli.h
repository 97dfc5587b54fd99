#pragma once
// The whole program: the command line in, the answers out, an exit code
// for scripts: 0 done, 1 the output could not be written, 2 the command
// line was wrong (and nothing was written).

#include <string>
#include <vector>

namespace quenzar::cli {

// args: the arguments after the program's name, UTF-8.
int runCli(const std::vector<std::string>& args);

}  // namespace quenzar::cli
