#include <windows.h>

#include "app/cli/output_target.h"
#include "app/cli/output_target_platform.h"
#include "app/cli/terminal.h"
#include "app/win32/wide_text.h"

namespace quenzar::cli {
namespace {

// To a console the output goes as characters (the writer then makes
// UTF-8, whole records at a time); to a file or a pipe as bytes.
class StandardOutput : public OutputTarget {
 public:
  bool write(std::string_view bytes) override {
    if (outputIsConsole()) {
      writeMessage(Stream::output, bytes);
      return true;
    }
    if (writeBytes(Stream::output, bytes)) return true;
    failure_ = "写入标准输出时出错（系统错误 " + std::to_string(GetLastError()) + "）";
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

NativePath nativePath(const std::string& utf8Path) { return wideFromUtf8(utf8Path); }

NativePath stagingFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace quenzar::cli
