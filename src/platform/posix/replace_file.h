#pragma once
// Replacing a file on a POSIX file system the way a user expects a save to:
// the new bytes under the chosen name, the old file's permission bits and
// extended attributes and (where the process may) its owner kept, and the
// old file whole until every new byte is on disk.

#include <string>
#include <string_view>

#include "platform/write_progress.h"

namespace quenzar {

// Why a write failed, for the error box; empty after a success.
struct ReplaceOutcome {
  bool written = false;
  std::string reason;  // UTF-8, Chinese
};

// A file replaced by bytes that arrive piece by piece: begin, write any
// number of times, then commit or abandon.
//
// Normally the bytes go into a temporary file beside the target, which the
// commit renames over it, so a failure or an abandon leaves the old file
// whole. Where no file can be created beside it (a folder the user may not
// write) or the file has other names (hard links that a rename would split
// from it), the file must be written in place. Then the bytes either go
// into it at once, as a plain overwrite would, or, when a staging folder is
// given, wait in an unnamed file there and are copied into the target by
// the commit, so that the target stays untouched until then. A target that
// is not a regular file (a pipe, a terminal, a device) is written in place
// and at once, never renamed over. A symbolic link is followed: the file
// it names is replaced, the link stays; a link whose file is not there yet
// gets it created, as the shell's > does.
class FileReplacement {
 public:
  // inPlaceStaging: the folder where bytes for an in-place write wait
  // until the commit; empty writes them into the target at once.
  explicit FileReplacement(std::string inPlaceStaging = {});
  ~FileReplacement();  // abandons what was begun and not committed
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Checks the target and its folder and opens what the bytes go into.
  bool begin(const std::string& path);
  // Every byte, or false; then only abandon is left.
  bool write(std::string_view bytes);
  // The new bytes in the target's place, with what the old file carried.
  bool commit();
  // Removes the temporary file; an in-place write stays as far as it got.
  void abandon();
  // Starts what was written last on its way to the disk and waits until
  // everything before it is there, so that a progress told after each piece
  // follows the disk and the commit's flush stays short.
  void writeBack();

  // Why begin, write or commit failed.
  const std::string& reason() const { return reason_; }
  // The temporary file on disk while the replacement is open, which a
  // process that ends abruptly must remove itself; empty when there is none.
  const std::string& temporaryPath() const { return temporary_; }

 private:
  enum class Plan { none, beside, inPlace, staged };
  bool fail(std::string_view reason);
  bool fail(std::string_view reason, int error);
  bool openInPlace();
  bool copyStagedInto(int to);

  std::string staging_;
  std::string target_;
  std::string folder_;
  std::string temporary_;
  std::string reason_;
  Plan plan_ = Plan::none;
  int fd_ = -1;        // where written bytes go
  int targetFd_ = -1;  // the target of a staged write
  long long handedToDisk_ = 0;  // bytes writeBack has started on their way
  bool exists_ = false;
  bool regular_ = true;
  unsigned oldMode_ = 0;
  unsigned oldOwner_ = 0, oldGroup_ = 0;
};

// The whole of bytes in place of the file at path (file system bytes, UTF-8
// on this system), in one call: a FileReplacement without staging.
// progress, where given, hears of each piece written, once the disk has it
// (writeBack).
ReplaceOutcome replaceFile(const std::string& path, std::string_view bytes,
                           const WriteProgress& progress = {});

}  // namespace quenzar
