#pragma once
// The command line: commands, options and their help, for a Chinese
// engineer (the explanations in Chinese, option names as they are).

#include <string>
#include <vector>

#include "cli/cli_request.h"

namespace quenzar::cli {

struct ParseOutcome {
  enum class Kind { run, help, version, error };
  Kind kind = Kind::run;
  std::string text;  // the help, the version, or what is wrong (UTF-8)
};

// args: the arguments after the program's name, UTF-8.
ParseOutcome parseCommandLine(const std::vector<std::string>& args, CliRequest& request);

}  // namespace quenzar::cli
