#include <windows.h>

#include "app/cli/interruption.h"
#include "app/cli/output_target.h"
#include "app/cli/terminal.h"
#include "app/win32/replace_file.h"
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

std::wstring stagingFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

class OutputFile : public OutputTarget {
 public:
  explicit OutputFile(std::string path) : path_(std::move(path)), file_(stagingFolder()) {}
  ~OutputFile() override { OutputFile::abandon(); }

  bool begin() {
    const InterruptionDeferred deferred;
    if (!file_.begin(wideFromUtf8(path_))) return fail();
    setFileToRemove(file_.temporaryPath());
    return true;
  }
  bool write(std::string_view bytes) override { return file_.write(bytes) || fail(); }
  bool finish() override {
    const InterruptionDeferred deferred;
    const bool committed = file_.commit();
    setFileToRemove({});
    return committed || fail();
  }
  void abandon() override {
    const InterruptionDeferred deferred;
    file_.abandon();
    setFileToRemove({});
  }
  const std::string& failure() const override { return failure_; }

 private:
  bool fail() {
    failure_ = fileFailure(path_, file_.reason());
    return false;
  }
  std::string path_;
  FileReplacement file_;
  std::string failure_;
};

}  // namespace

std::unique_ptr<OutputTarget> openStandardOutput() { return std::make_unique<StandardOutput>(); }

std::unique_ptr<OutputTarget> openOutputFile(const std::string& utf8Path, std::string& failure) {
  auto file = std::make_unique<OutputFile>(utf8Path);
  if (file->begin()) return file;
  failure = file->failure();
  return nullptr;
}

}  // namespace quenzar::cli
