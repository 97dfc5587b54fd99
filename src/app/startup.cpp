/*
 * Builds the text shown when a run fails and, outside Windows, makes the executable's folder the
 * working folder.
 */
#include "app/startup.h"

#include <filesystem>
#include <system_error>

namespace quenzar {

std::string fatalErrorText(std::string_view message) {
  std::string text = "运行时出错!\r\n\r\n错误信息：";
  text += message;
  text += "\r\n";
  return text;
}

// Windows has its own, in app/win32.
#ifndef _WIN32
void enterExecutableFolder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  // An unreadable link leaves the working folder unchanged; the error_code overloads report
  // failures instead of throwing.
  if (error) return;
  std::filesystem::current_path(executable.parent_path(), error);
}
#endif

}  // namespace quenzar
