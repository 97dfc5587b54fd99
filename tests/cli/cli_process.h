#pragma once
// Test helper: quenzar-cli as a user or a script starts it, a process of its
// own, with what it wrote to standard output and standard error and its
// exit code.

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quenzar::testing {

struct CliRun {
  int exitCode = -1;
  std::string out, err;
  long peakKiB = 0;  // the process's peak resident memory, where known
};

struct CliOptions {
  std::map<std::string, std::string> environment;  // added to this process's
  bool discardOutput = false;                      // standard output to the null device
  // POSIX only: standard output closed, as `>&-` leaves it; and the user
  // the program runs as (-1: this process's), for a superuser's test of
  // what another user may not do.
  bool closeOutput = false;
  int userId = -1;
};

// args: UTF-8. The program is the one this build made.
CliRun runCli(const std::vector<std::string>& args, const CliOptions& options = {});

// The program's path, as the build made it.
std::string cliPath();

// A text of the program's own (a message, its help) as it writes it into a
// pipe: on Windows in the desktop's code page where that is GBK (a Chinese
// desktop), with CR LF line ends; elsewhere the UTF-8 text as it is.
std::string messageBytes(std::string_view utf8);

}  // namespace quenzar::testing
