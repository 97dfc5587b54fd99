#pragma once
// Replacing a file's whole content so that a failure never destroys the
// old file, whole or as the bytes arrive.

#include <string>
#include <string_view>

#include "platform/write_progress.h"

namespace quenzar {

// A file replaced by bytes that arrive piece by piece: begin, write any
// number of times, then commit or abandon.
//
// The bytes go into a temporary file in the target's folder, which the
// commit flushes and puts in the target's place in one step (MoveFileExW
// with replace and write-through). Where no temporary file can be made
// there and there is no old file, the target is created and written
// directly. Where no temporary file can be made or moved there and the old
// file exists, the target is written in place: at once, or, when a staging
// folder is given, from a file there that the commit copies into it, so
// that the target stays untouched until then.
class FileReplacement {
 public:
  // inPlaceStaging: the folder where bytes for an in-place write wait
  // until the commit; empty writes them into the target at once.
  explicit FileReplacement(std::wstring inPlaceStaging = {});
  ~FileReplacement();  // abandons what was begun and not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  bool begin(const std::wstring& path);
  bool write(std::string_view bytes);
  bool commit();
  // Removes the temporary file, or the new target written directly; an
  // in-place write stays as far as it got.
  void abandon();

  // Why begin, write or commit failed: UTF-8, in the window's language.
  const std::string& reason() const { return reason_; }
  // A file of this replacement's own on disk (the temporary file, or a new
  // target written directly), which a process ending abruptly must remove;
  // empty when there is none. It is open for deletion meanwhile, so another
  // thread may delete it: it then goes when the process ends.
  const std::wstring& temporaryPath() const { return temporary_; }

 private:
  enum class Plan { none, beside, created, inPlace, staged };
  bool fail(std::string_view reason);
  bool failInPlace(unsigned long error);
  bool openInPlace();
  bool copyStagedInto(void* target);

  std::wstring staging_;
  std::wstring target_;
  std::wstring temporary_;
  std::string reason_;
  Plan plan_ = Plan::none;
  void* file_ = nullptr;    // where written bytes go
  void* targetFile_ = nullptr;  // the target of a staged write
};

// Writes the whole of bytes in the file's place: a FileReplacement without
// staging. False, with the reason (UTF-8, in the window's language), when
// the file could not be written; then the old file is untouched unless only
// an in-place write was possible. progress, where given, hears of each
// piece written.
bool replaceFile(const std::wstring& path, std::string_view bytes, std::string& reason,
                 const WriteProgress& progress = {});

}  // namespace quenzar
