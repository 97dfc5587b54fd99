#include "platform/posix/replace_file.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "platform/posix/system_reason.h"
#include "platform/save_failure_reasons.h"

namespace quenzar {
namespace {

using namespace save_failure;

// The result of close, which reports a delayed write error; the
// descriptor is -1 afterwards.
int closeDescriptor(int& fd) { return fd < 0 ? 0 : ::close(std::exchange(fd, -1)); }

// Every byte, retrying short and interrupted writes; errno on failure.
bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// Where a symbolic link points, read from the link; relative to its folder.
std::string linkTarget(const std::string& link) {
  std::vector<char> buffer(PATH_MAX + 1);
  const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size() - 1);
  if (length <= 0) return {};
  std::string target(buffer.data(), static_cast<std::size_t>(length));
  if (target.front() == '/') return target;
  return folderOf(link) + "/" + target;
}

// The file a symbolic link leads to; the path itself otherwise. A link
// that leads nowhere (its file not made yet) gives the path it names, as
// the shell's > does: the file is created there and the link stays. A
// cycle of links is left to the open, which reports it.
std::string followLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system's own limit on a path
  std::string at = path;
  for (int links = 0; links < kMostLinks; ++links) {
    struct stat link {};
    if (::lstat(at.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return at;
    if (char* real = ::realpath(at.c_str(), nullptr); real != nullptr) {
      std::string target(real);
      std::free(real);
      return target;
    }
    std::string next = linkTarget(at);
    if (next.empty()) return at;
    at = std::move(next);
  }
  return path;
}

// The old file's extended attributes onto the new one, as far as the
// process may set them (a user cannot set another's security labels).
void copyExtendedAttributes(const std::string& from, int to) {
  const ssize_t size = ::listxattr(from.c_str(), nullptr, 0);
  if (size <= 0) return;
  std::vector<char> names(static_cast<std::size_t>(size));
  const ssize_t got = ::listxattr(from.c_str(), names.data(), names.size());
  if (got <= 0) return;
  for (std::size_t at = 0; at < static_cast<std::size_t>(got);) {
    const char* name = names.data() + at;
    at += std::string_view(name).size() + 1;
    const ssize_t length = ::getxattr(from.c_str(), name, nullptr, 0);
    if (length < 0) continue;
    std::vector<char> value(static_cast<std::size_t>(length));
    if (::getxattr(from.c_str(), name, value.data(), value.size()) == length) {
      ::fsetxattr(to, name, value.data(), value.size(), 0);
    }
  }
}

// The permission bits a new file gets: read and write for all, less the
// process's file mode mask.
mode_t newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

FileReplacement::FileReplacement(std::string inPlaceStaging) : staging_(std::move(inPlaceStaging)) {}

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::fail(std::string_view reason) {
  reason_ = reason;
  return false;
}

bool FileReplacement::fail(std::string_view reason, int error) {
  reason_ = std::string(reason) + "（" + systemReason(error) + "）";
  return false;
}

bool FileReplacement::begin(const std::string& chosenPath) {
  abandon();
  reason_.clear();
  target_ = followLinks(chosenPath);
  folder_ = folderOf(target_);
  struct stat old {};
  exists_ = ::stat(target_.c_str(), &old) == 0;
  if (exists_ && S_ISDIR(old.st_mode)) return fail(kTargetIsFolder);
  struct stat folderState {};
  if (::stat(folder_.c_str(), &folderState) != 0 || !S_ISDIR(folderState.st_mode)) {
    return fail(kFolderMissing);
  }
  // Checked by the permission bits as well as by access for this user: the
  // superuser's access passes any file, and the rename would not stop it.
  // A file without write bits is read-only; one with them that this user
  // may not write (another's 644 file) is a matter of permission.
  if (exists_ && (old.st_mode & 0222) == 0) return fail(kReadOnlyFile);
  if (exists_ && ::access(target_.c_str(), W_OK) != 0) {
    const int error = errno;
    return error == EACCES || error == EPERM ? fail(kFileNotWritable) : fail(kNotOpened, error);
  }
  regular_ = !exists_ || S_ISREG(old.st_mode);
  oldMode_ = old.st_mode & 07777;
  oldOwner_ = old.st_uid;
  oldGroup_ = old.st_gid;
  // A pipe or a device is written, not replaced by a file of the same name;
  // a rename would leave a file's other names with the old text.
  if (!regular_ || (exists_ && old.st_nlink > 1)) return openInPlace();

  // A short name, so that a target name near the length limit still gets one.
  std::string temporary = folder_ + "/.quenzar-save-XXXXXX";
  fd_ = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    if (exists_ && (error == EACCES || error == EPERM)) return openInPlace();
    if (error == EACCES || error == EPERM) return fail(kFolderNotWritable);
    return fail(kNotCreated, error);
  }
  temporary_ = std::move(temporary);
  plan_ = Plan::beside;
  return true;
}

// The target itself, opened for writing. A regular file is cut to nothing
// now, unless its bytes are staged: then it is opened untouched, so that a
// refusal shows at once, and cut only by the commit.
bool FileReplacement::openInPlace() {
  const bool staged = regular_ && !staging_.empty();
  const int truncate = regular_ && !staged ? O_TRUNC : 0;
  const int target = ::open(target_.c_str(), O_WRONLY | truncate | O_CLOEXEC);
  if (target < 0) return fail(kNotOpened, errno);
  if (!staged) {
    fd_ = target;
    plan_ = Plan::inPlace;
    return true;
  }
  // Unnamed at once: nothing is left behind however the process ends.
  std::string stage = staging_ + "/quenzar-stage-XXXXXX";
  fd_ = ::mkostemp(stage.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    ::close(target);
    return fail(kNotCreated, error);
  }
  ::unlink(stage.c_str());
  targetFd_ = target;
  plan_ = Plan::staged;
  return true;
}

bool FileReplacement::write(std::string_view bytes) {
  if (fd_ < 0) return false;
  if (writeAll(fd_, bytes)) return true;
  return fail(plan_ == Plan::inPlace ? kInPlaceFailed : kWriteFailed, errno);
}

// The staged bytes into the target, which until now was untouched.
bool FileReplacement::copyStagedInto(int to) {
  if (::lseek(fd_, 0, SEEK_SET) != 0) return fail(kWriteFailed, errno);
  if (::ftruncate(to, 0) != 0) return fail(kInPlaceFailed, errno);
  std::vector<char> buffer(std::size_t{1} << 20);
  for (;;) {
    const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(kInPlaceFailed, errno);
    if (n == 0) return true;
    if (!writeAll(to, {buffer.data(), static_cast<std::size_t>(n)})) return fail(kInPlaceFailed, errno);
  }
}

bool FileReplacement::commit() {
  const Plan plan = std::exchange(plan_, Plan::none);
  switch (plan) {
    case Plan::none:
      return false;
    case Plan::inPlace: {
      const bool synced = !regular_ || ::fsync(fd_) == 0;
      const int error = errno;
      if (closeDescriptor(fd_) != 0 || !synced) return fail(kInPlaceFailed, synced ? errno : error);
      return true;
    }
    case Plan::staged: {
      bool written = copyStagedInto(targetFd_);
      if (written && ::fsync(targetFd_) != 0) written = fail(kInPlaceFailed, errno);
      closeDescriptor(fd_);
      if (closeDescriptor(targetFd_) != 0 && written) written = fail(kInPlaceFailed, errno);
      return written;
    }
    case Plan::beside:
      break;
  }
  const auto abandonWith = [&](int error) {
    closeDescriptor(fd_);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return fail(kWriteFailed, error);
  };
  if (exists_) {
    // The owner first: changing it may clear the set-id bits set below.
    if (::fchown(fd_, oldOwner_, oldGroup_) != 0) (void)::fchown(fd_, static_cast<uid_t>(-1), oldGroup_);
    copyExtendedAttributes(target_, fd_);
  }
  if (::fchmod(fd_, exists_ ? oldMode_ : newFileMode()) != 0) return abandonWith(errno);
  if (::fsync(fd_) != 0) return abandonWith(errno);
  if (closeDescriptor(fd_) != 0) return abandonWith(errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
    const int error = errno;
    if (!(exists_ && (error == EACCES || error == EPERM || error == EBUSY))) return abandonWith(error);
    // The old file cannot be replaced but may take writes: in place, from
    // the temporary file.
    fd_ = ::open(temporary_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return abandonWith(errno);
    const int target = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC);
    if (target < 0) {
      const int openError = errno;
      abandonWith(openError);
      return fail(kNotOpened, openError);
    }
    targetFd_ = target;
    bool written = copyStagedInto(targetFd_);
    if (written && ::fsync(targetFd_) != 0) written = fail(kInPlaceFailed, errno);
    if (closeDescriptor(targetFd_) != 0 && written) written = fail(kInPlaceFailed, errno);
    closeDescriptor(fd_);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return written;
  }
  temporary_.clear();
  // The rename itself on disk too.
  int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    (void)::fsync(folder);
    closeDescriptor(folder);
  }
  return true;
}

void FileReplacement::abandon() {
  closeDescriptor(fd_);
  closeDescriptor(targetFd_);
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
  plan_ = Plan::none;
}

void FileReplacement::writeBack() {
#ifdef __linux__
  if (fd_ < 0) return;
  const off_t end = ::lseek(fd_, 0, SEEK_CUR);
  if (end < 0) return;
  // Where the file system cannot, the commit's flush does it all.
  (void)::sync_file_range(fd_, handedToDisk_, end - handedToDisk_, SYNC_FILE_RANGE_WRITE);
  if (handedToDisk_ > 0) {
    (void)::sync_file_range(fd_, 0, handedToDisk_,
                            SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  }
  handedToDisk_ = end;
#endif
}

ReplaceOutcome replaceFile(const std::string& path, std::string_view bytes, const WriteProgress& progress) {
  FileReplacement file;
  if (!file.begin(path)) return {false, file.reason()};
  const std::uint64_t total = bytes.size();
  std::uint64_t done = 0;
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kWritePiece);
    if (!file.write(piece)) return {false, file.reason()};
    bytes.remove_prefix(piece.size());
    done += piece.size();
    if (progress) {
      file.writeBack();
      progress(done, total);
    }
  }
  if (!file.commit()) return {false, file.reason()};
  return {true, {}};
}

}  // namespace quenzar
