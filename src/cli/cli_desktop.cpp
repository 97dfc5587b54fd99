/*
 * Serves the desktop for a terminal: dialogs and boxes do nothing, writeFile always fails with a
 * fixed reason, and the clock is local time.
 */
#include "cli/cli_desktop.h"

#include <ctime>

namespace quenzar::cli {

bool CliDesktop::writeFile(std::u16string_view, std::string_view, std::string& gbkReason) {
  gbkReason = "\xce\xde\xb7\xa8\xb4\xb4\xbd\xa8\xce\xc4\xbc\xfe";  // "无法创建文件"
  return false;
}

LocalTime CliDesktop::localTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  // tm_year counts from 1900 and tm_mon from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

}  // namespace quenzar::cli
