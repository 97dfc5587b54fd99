// quenzar-cli on Windows: the arguments come as UTF-16 and go on as UTF-8,
// so that no character is lost to the system's code page on the way.

#include <windows.h>

#include <string>
#include <vector>

#include "cli/run_cli.h"

namespace {

std::string utf8FromWide(const wchar_t* wide) {
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
  if (bytes <= 1) return {};
  std::string utf8(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide, -1, utf8.data(), bytes, nullptr, nullptr);
  utf8.pop_back();  // the ending zero
  return utf8;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) args.push_back(utf8FromWide(argv[i]));
  return quenzar::cli::runCli(args);
}
