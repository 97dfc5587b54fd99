#include "window/startup.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "arithmetic/float_environment.h"
#include "window/layout_check.h"

namespace quenzar {

std::string fatalErrorText(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  return text;
}

std::string_view prepareStartup(const WindowLayout* layout) {
  if (layout == nullptr) return kLayoutUnreadable;
  if (const std::string problem = checkLayout(*layout); !problem.empty()) {
    // The box says what the user can act on; the rule it broke is for
    // whoever edited the layout.
    std::fprintf(stderr, "layout: %s\n", problem.c_str());
    return kLayoutUnreadable;
  }
  setFloatingPointState();
  return {};
}

// Windows has its own, in win32/.
#ifndef _WIN32
void enterExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return;
  std::filesystem::current_path(executable.parent_path(), error);
}
#endif

}  // namespace quenzar
