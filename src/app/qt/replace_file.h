#pragma once
// Writing the results file on a POSIX file system, the way a user expects a
// save to replace a file: the new bytes under the chosen name, the old
// file's permission bits and (where the process may) its owner kept.

#include <string>
#include <string_view>

#include "app/write_progress.h"

namespace quenzar {

// Why a write failed, for the error box; empty after a success.
struct ReplaceOutcome {
  bool written = false;
  std::string reason;  // UTF-8, Chinese
};

// Writes bytes to the file at path (file system bytes, UTF-8 on this
// system). Normally through a temporary file beside the target that is
// renamed over it once every byte is on disk, so a failed write leaves the
// old file whole. Where no file can be created beside it (a folder the user
// may not write) or the file has other names (hard links that a rename
// would split from it), the file is written in place instead, as a plain
// overwrite would. A symbolic link is followed: the file it names is
// replaced, the link stays. progress, where given, hears of each piece
// written; the disk writes each piece back before the next goes, so that
// the last flush is short and the progress is the disk's.
ReplaceOutcome replaceFile(const std::string& path, std::string_view bytes,
                           const WriteProgress& progress = {});

}  // namespace quenzar
