#include "app/qt/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/save_failure_reasons.h"

namespace quenzar {
namespace {

using namespace save_failure;

// The system's reason for an error number, in Chinese.
std::string systemReason(int error) {
  switch (error) {
    case ENOSPC: return "磁盘空间不够";
    case EDQUOT: return "超出了磁盘配额";
    case EROFS: return "文件系统是只读的";
    case EACCES:
    case EPERM: return "没有权限";
    case ENAMETOOLONG: return "文件名太长";
    case EIO: return "读写磁盘时出错";
    case EFBIG: return "文件太大";
    case ENOENT: return "文件或文件夹不存在";
    case ENOTDIR: return "路径中有一部分不是文件夹";
    case EISDIR: return "这是一个文件夹";
    case ELOOP: return "符号链接太多";
    case EMFILE:
    case ENFILE: return "打开的文件太多";
    case ENOMEM: return "内存不够";
    case EBUSY: return "文件正在使用";
    default: return "系统错误 " + std::to_string(error);
  }
}

ReplaceOutcome failure(std::string_view reason) { return {false, std::string(reason)}; }

ReplaceOutcome failure(std::string_view reason, int error) {
  return {false, std::string(reason) + "（" + systemReason(error) + "）"};
}

// A descriptor closed when it goes out of scope, unless closed before.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  // The result of close, which reports a delayed write error.
  int close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

// Every byte, retrying short and interrupted writes; errno on failure. In
// pieces, each handed to the disk (sync_file_range) once the one before it
// is there, with the progress told after each.
bool writeAll(int fd, std::string_view bytes, const WriteProgress& progress) {
  const std::uint64_t total = bytes.size();
  std::uint64_t written = 0;
  std::uint64_t before = 0;  // the size of the piece before
  while (!bytes.empty()) {
    const std::size_t piece = std::min<std::size_t>(bytes.size(), kWritePiece);
    const ssize_t n = ::write(fd, bytes.data(), piece);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
    if (progress) {
      // Start writing this piece back, and wait until the one before is on
      // the disk. Where the file system cannot, the flush does it all.
      (void)::sync_file_range(fd, static_cast<off64_t>(written), n, SYNC_FILE_RANGE_WRITE);
      if (written > 0) {
        (void)::sync_file_range(fd, static_cast<off64_t>(written - before), static_cast<off64_t>(before),
                                SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE |
                                    SYNC_FILE_RANGE_WAIT_AFTER);
      }
      before = static_cast<std::uint64_t>(n);
      written += before;
      progress(written, total);
    }
  }
  return true;
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a symbolic link leads to; the path itself otherwise, and for a
// link that leads nowhere (the save then creates the file in its place).
std::string followLinks(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char* real = ::realpath(path.c_str(), nullptr);
  if (real == nullptr) return path;
  std::string target(real);
  std::free(real);
  return target;
}

// Truncates the file and writes the bytes into it: its owner, permission
// bits, extended attributes and other names stay, but a failure part-way
// leaves it incomplete.
ReplaceOutcome writeInPlace(const std::string& path, std::string_view bytes,
                            const WriteProgress& progress) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (file.get() < 0) return failure(kNotOpened, errno);
  if (!writeAll(file.get(), bytes, progress) || ::fsync(file.get()) != 0) {
    return failure(kInPlaceFailed, errno);
  }
  if (file.close() != 0) return failure(kInPlaceFailed, errno);
  return {true, {}};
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

ReplaceOutcome replaceFile(const std::string& chosenPath, std::string_view bytes,
                           const WriteProgress& progress) {
  const std::string path = followLinks(chosenPath);
  const std::string folder = folderOf(path);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && S_ISDIR(old.st_mode)) return failure(kTargetIsFolder);
  struct stat folderState {};
  if (::stat(folder.c_str(), &folderState) != 0 || !S_ISDIR(folderState.st_mode)) {
    return failure(kFolderMissing);
  }
  // Checked by the permission bits as well as by access for this user: the
  // superuser's access passes any file, and the rename would not stop it.
  if (exists && ((old.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0)) {
    return failure(kReadOnlyFile);
  }
  // A rename would leave the file's other names with the old text.
  if (exists && old.st_nlink > 1) return writeInPlace(path, bytes, progress);

  // A short name, so that a target name near the length limit still gets one.
  std::string temporary = folder + "/.quenzar-save-XXXXXX";
  Descriptor file(::mkostemp(temporary.data(), O_CLOEXEC));
  if (file.get() < 0) {
    const int error = errno;
    if (exists && (error == EACCES || error == EPERM)) return writeInPlace(path, bytes, progress);
    if (error == EACCES || error == EPERM) return failure(kFolderNotWritable);
    return failure(kNotCreated, error);
  }
  const auto abandon = [&](int error) {
    ::unlink(temporary.c_str());
    return failure(kWriteFailed, error);
  };
  if (!writeAll(file.get(), bytes, progress)) return abandon(errno);
  if (exists) {
    // The owner first: changing it may clear the set-id bits set below.
    if (::fchown(file.get(), old.st_uid, old.st_gid) != 0) {
      (void)::fchown(file.get(), static_cast<uid_t>(-1), old.st_gid);
    }
    copyExtendedAttributes(path, file.get());
  }
  if (::fchmod(file.get(), exists ? (old.st_mode & 07777) : newFileMode()) != 0) {
    return abandon(errno);
  }
  if (::fsync(file.get()) != 0) return abandon(errno);
  if (file.close() != 0) return abandon(errno);
  if (::rename(temporary.c_str(), path.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    if (exists && (error == EACCES || error == EPERM || error == EBUSY)) {
      return writeInPlace(path, bytes, progress);
    }
    return failure(kWriteFailed, error);
  }
  // The rename itself on disk too.
  Descriptor folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderHandle.get() >= 0) (void)::fsync(folderHandle.get());
  return {true, {}};
}

}  // namespace quenzar
