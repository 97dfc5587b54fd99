#include "cli/output_target.h"

#include <utility>

#include "cli/interruption.h"
#include "cli/output_target_platform.h"
#include "cli/terminal.h"

namespace quenzar::cli {
namespace {

// The -o file: a streamed replacement whose temporary file an interruption
// removes, and which takes the file's place only when the run has ended well.
class OutputFile : public OutputTarget {
 public:
  explicit OutputFile(std::string path) : path_(std::move(path)), file_(stagingFolder()) {}
  ~OutputFile() override { OutputFile::abandon(); }

  bool begin() {
    const InterruptionDeferred deferred;
    if (!file_.begin(nativePath(path_))) return fail();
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
    failure_ = "写入标准输出时出错：" + writeFailureReason();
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

std::unique_ptr<OutputTarget> openOutputFile(const std::string& utf8Path, std::string& failure) {
  auto file = std::make_unique<OutputFile>(utf8Path);
  if (file->begin()) return file;
  failure = file->failure();
  return nullptr;
}

std::string fileFailure(std::string_view utf8Path, std::string_view reason) {
  return "无法写入 " + std::string(utf8Path) + "：" + std::string(reason);
}

}  // namespace quenzar::cli
