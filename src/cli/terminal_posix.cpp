/*
 * Maps the terminal interface onto POSIX. readTerminalSettings reads the locale's character set
 * once into the shared gbkLocale flag, and that flag then decides whether arguments are converted
 * from GBK and whether messages are converted to GBK. All output goes straight to descriptors 1
 * and 2 through write, so nothing is buffered in between.
 */
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <string>

#include "cli/gbk_text.h"
#include "cli/terminal.h"
#include "platform/posix/system_reason.h"

namespace quenzar::cli {
namespace {

bool gbkLocale = false;

int descriptorOf(Stream stream) { return stream == Stream::output ? STDOUT_FILENO : STDERR_FILENO; }

bool isGbkFamily(std::string_view name) {
  for (const std::string_view gbk : {"GBK", "GB2312", "GB18030", "CP936", "EUC-CN"}) {
    if (name == gbk) return true;
  }
  return false;
}

}  // namespace

void readTerminalSettings() {
  // The empty name takes the character set from the environment; if that locale cannot be set, the
  // flag stays false and UTF-8 is used.
  if (std::setlocale(LC_CTYPE, "") != nullptr) gbkLocale = isGbkFamily(nl_langinfo(CODESET));
  // Back to the C locale at once, so no later formatting of numbers follows the user's locale.
  std::setlocale(LC_CTYPE, "C");
}

bool errorIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }
int errorColumns() {
  winsize size{};
  // A window size of 0 columns, or a failed ioctl when standard error is not a terminal, falls
  // back to 80.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }
bool outputIsConsole() { return false; }
bool terminalIsGbk() { return gbkLocale; }

std::string argumentText(std::string_view bytes) {
  return gbkLocale ? utf8FromGbk(bytes) : std::string(bytes);
}

std::string messageBytes(std::string_view utf8) { return gbkLocale ? gbkFromUtf8(utf8) : std::string(utf8); }

void writeMessage(Stream stream, std::string_view utf8) { writeBytes(stream, messageBytes(utf8)); }

bool writeBytes(Stream stream, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(descriptorOf(stream), bytes.data(), bytes.size());
    // write may take only part of the bytes, so the loop goes on with the rest. A signal
    // interruption is retried; any other error returns false and leaves errno for
    // writeFailureReason.
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string writeFailureReason() { return systemReason(errno); }

}  // namespace quenzar::cli
