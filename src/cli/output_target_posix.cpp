#include <cerrno>
#include <cstdlib>

#include "cli/gbk_convert.h"
#include "cli/output_target.h"
#include "cli/output_target_platform.h"
#include "cli/terminal.h"
#include "platform/posix/system_reason.h"

namespace quenzar::cli {
namespace {

class StandardOutput : public OutputTarget {
 public:
  bool write(std::string_view bytes) override {
    if (writeBytes(Stream::output, bytes)) return true;
    failure_ = "写入标准输出时出错：" + systemReason(errno);
    return false;
  }
  bool finish() override { return true; }
  void abandon() override {}
  const std::string& failure() const override { return failure_; }

 private:
  std::string failure_;
};

}  // namespace

std::unique_ptr<OutputTarget> openStandardOutput() { return std::make_unique<StandardOutput>(); }

// The file system takes the locale's bytes, as the path came in.
NativePath nativePath(const std::string& utf8Path) {
  return terminalIsGbk() ? gbkFromUtf8(utf8Path) : utf8Path;
}

NativePath stagingFolder() {
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

}  // namespace quenzar::cli
