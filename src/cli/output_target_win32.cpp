#include <windows.h>

#include "cli/output_target.h"
#include "cli/output_target_platform.h"
#include "cli/terminal.h"
#include "platform/win32/wide_text.h"

namespace quenzar::cli {
namespace {

// Why standard output took no more, in the user's language.
std::string reasonOf(DWORD error) {
  switch (error) {
    case ERROR_INVALID_HANDLE: return "没有打开，或者不能写入";
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA: return "读取输出的程序已经结束";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "磁盘空间不够";
    case ERROR_ACCESS_DENIED: return "没有权限";
    default: return "未知的系统错误（错误号 " + std::to_string(error) + "）";
  }
}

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
    failure_ = "写入标准输出时出错：" + reasonOf(GetLastError());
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
