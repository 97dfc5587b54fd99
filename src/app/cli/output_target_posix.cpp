/*
 * Provides the command line's two output targets on POSIX systems: standard output, written
 * straight through, and a named file staged through FileReplacement and put in place only when
 * finish commits it. While the staged file exists, its temporary path is handed to
 * setFileToRemove, and it is cleared again after commit or abandon. Each step that creates,
 * commits or drops the staging runs with interruptions deferred. A step that fails returns false
 * and keeps its message for failure().
 */
#include <cerrno>
#include <cstdlib>

#include "app/cli/interruption.h"
#include "app/cli/output_target.h"
#include "app/cli/terminal.h"
#include "app/posix/replace_file.h"
#include "app/posix/system_reason.h"

namespace quenzar::cli {
namespace {

class StandardOutput : public OutputTarget {
 public:
  bool write(std::string_view bytes) override {
    if (writeBytes(Stream::output, bytes)) return true;
    // errno is read as the argument here, right after the failed write and before any other call
    // can change it.
    failure_ = "写入标准输出时出错：" + systemReason(errno);
    return false;
  }
  bool finish() override { return true; }
  void abandon() override {}
  const std::string& failure() const override { return failure_; }

 private:
  std::string failure_;
};

// Where the bytes of a file that must be written in place wait: the
// temporary folder of the user, since no file can be made beside it.
std::string stagingFolder() {
  // An unset or empty TMPDIR falls back to /tmp.
  const char* folder = std::getenv("TMPDIR");
  return folder != nullptr && *folder != '\0' ? folder : "/tmp";
}

class OutputFile : public OutputTarget {
 public:
  explicit OutputFile(std::string path) : path_(std::move(path)), file_(stagingFolder()) {}
  // Dropping the object without finish abandons the staging. The qualified name calls this class's
  // own abandon, as a destructor would in any case.
  ~OutputFile() override { OutputFile::abandon(); }

  bool begin() {
    // Deferring interruptions across begin and the registration means the temporary path is
    // registered in the same step that creates the file.
    const InterruptionDeferred deferred;
    if (!file_.begin(path_)) return fail();
    setFileToRemove(file_.temporaryPath());
    return true;
  }
  // On failure, fail() records the message and yields the false result.
  bool write(std::string_view bytes) override { return file_.write(bytes) || fail(); }
  bool finish() override {
    const InterruptionDeferred deferred;
    const bool committed = file_.commit();
    // The registration is cleared whether or not the commit succeeded.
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

// When begin fails, the caller gets nullptr and the message through failure.
std::unique_ptr<OutputTarget> openOutputFile(const std::string& utf8Path, std::string& failure) {
  auto file = std::make_unique<OutputFile>(utf8Path);
  if (file->begin()) return file;
  failure = file->failure();
  return nullptr;
}

}  // namespace quenzar::cli
