#include <cstdlib>

#include "cli/gbk_text.h"
#include "cli/output_target_platform.h"
#include "cli/terminal.h"

namespace quenzar::cli {

// The file system takes the locale's bytes, as the path came in.
NativePath nativePath(const std::string& utf8Path) {
  return terminalIsGbk() ? gbkFromUtf8(utf8Path) : utf8Path;
}

NativePath stagingFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace quenzar::cli
