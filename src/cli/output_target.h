#pragma once
// Where the output's bytes go: standard output, or the file named with -o,
// replaced the way the window's save replaces a file, only streamed: the
// bytes go into a temporary file beside it, which takes the file's place
// when the run has ended well, and is removed otherwise (also after
// Ctrl+C), so the file is never left half-written.

#include <memory>
#include <string>
#include <string_view>

namespace quenzar::cli {

class OutputTarget {
 public:
  virtual ~OutputTarget() = default;
  // False when the bytes could not all be written; then failure() says why.
  virtual bool write(std::string_view bytes) = 0;
  // Everything in its place: the file replaced.
  virtual bool finish() = 0;
  // The run failed: the file, if any, stays as it was.
  virtual void abandon() = 0;
  // Why writing failed, for the user (UTF-8).
  virtual const std::string& failure() const = 0;
};

std::unique_ptr<OutputTarget> openStandardOutput();
// Nothing, with failure set, when the file cannot be written at all.
std::unique_ptr<OutputTarget> openOutputFile(const std::string& utf8Path, std::string& failure);

// "无法写入 FILE：reason"
std::string fileFailure(std::string_view utf8Path, std::string_view reason);

}  // namespace quenzar::cli
