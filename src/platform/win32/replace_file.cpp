#include "platform/win32/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/save_failure_reasons.h"

namespace quenzar {
namespace {

using namespace save_failure;

std::string_view reasonFor(DWORD error) {
  switch (error) {
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
      return kFolderMissing;
    case ERROR_ACCESS_DENIED:
      return kFolderNotWritable;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return kFileInUse;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return kWriteFailed;
    default:
      return kNotCreated;
  }
}

// Every byte, in pieces that a DWORD counts.
bool writeAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    DWORD wrote = 0;
    if (!WriteFile(file, bytes.data(), piece, &wrote, nullptr) || wrote != piece) return false;
    bytes.remove_prefix(wrote);
  }
  return true;
}

// Flushed to the disk and closed; the handle is null afterwards.
bool flushAndClose(void*& handle) {
  const HANDLE file = std::exchange(handle, nullptr);
  bool done = FlushFileBuffers(file) != 0;
  const DWORD error = GetLastError();
  if (!CloseHandle(file)) return false;
  if (!done) SetLastError(error);
  return done;
}

void closeQuietly(void*& handle) {
  if (handle != nullptr) CloseHandle(std::exchange(handle, nullptr));
}

// Created or opened for writing; a handle that another thread may delete
// the file through while it is open.
void* openForWriting(const std::wstring& path, DWORD access, DWORD creation, DWORD flags = 0) {
  const HANDLE file = CreateFileW(path.c_str(), access, FILE_SHARE_DELETE, nullptr, creation,
                                  FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

std::wstring folderOf(const std::wstring& fullPath) {
  const std::size_t slash = fullPath.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : fullPath.substr(0, slash + 1);
}

}  // namespace

FileReplacement::FileReplacement(std::wstring inPlaceStaging) : staging_(std::move(inPlaceStaging)) {}

FileReplacement::~FileReplacement() { abandon(); }

bool FileReplacement::fail(std::string_view reason) {
  reason_ = reason;
  return false;
}

// Why writing the old file in place failed.
bool FileReplacement::failInPlace(unsigned long error) {
  return fail(error == ERROR_ACCESS_DENIED        ? std::string_view(kFolderNotWritable)
              : error == ERROR_SHARING_VIOLATION ? kFileInUse
                                                 : kInPlaceFailed);
}

bool FileReplacement::begin(const std::wstring& path) {
  abandon();
  reason_.clear();
  std::vector<wchar_t> full(32768);
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return fail(kNotCreated);
  target_.assign(full.data(), length);
  const std::wstring folder = folderOf(target_);
  const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return fail(kFolderMissing);
  }
  const DWORD attributes = GetFileAttributesW(target_.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) return fail(kTargetIsFolder);
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) return fail(kReadOnlyFile);

  wchar_t temporary[MAX_PATH + 1] = {};
  if (folder.size() < MAX_PATH - 14 && GetTempFileNameW(folder.c_str(), L"qzr", 0, temporary) != 0) {
    temporary_ = temporary;
    file_ = openForWriting(temporary_, GENERIC_WRITE, CREATE_ALWAYS);
    if (file_ == nullptr) {
      const DWORD error = GetLastError();
      DeleteFileW(temporary_.c_str());
      temporary_.clear();
      return fail(error == ERROR_ACCESS_DENIED ? kFolderNotWritable : kWriteFailed);
    }
    plan_ = Plan::beside;
    return true;
  }
  if (!exists) {
    // No temporary file beside it and no old file to keep: the target is
    // made directly, or the folder takes no new file at all.
    file_ = openForWriting(target_, GENERIC_WRITE, CREATE_NEW);
    if (file_ == nullptr) return fail(reasonFor(GetLastError()));
    temporary_ = target_;
    plan_ = Plan::created;
    return true;
  }
  return openInPlace();
}

// No file could be put in the old one's place, but the old file may still
// take writes: in place, the only way left, which loses the old content if
// the write fails halfway. With a staging folder the bytes wait there in a
// file that goes away when it is closed, and the target, opened untouched
// now so that a refusal shows at once, changes only with the commit.
bool FileReplacement::openInPlace() {
  if (staging_.empty()) {
    file_ = openForWriting(target_, GENERIC_WRITE, CREATE_ALWAYS);
    if (file_ == nullptr) return failInPlace(GetLastError());
    plan_ = Plan::inPlace;
    return true;
  }
  targetFile_ = openForWriting(target_, GENERIC_WRITE, OPEN_EXISTING);
  if (targetFile_ == nullptr) return failInPlace(GetLastError());
  wchar_t stage[MAX_PATH + 1] = {};
  if (staging_.size() >= MAX_PATH - 14 || GetTempFileNameW(staging_.c_str(), L"qzs", 0, stage) == 0 ||
      (file_ = openForWriting(stage, GENERIC_READ | GENERIC_WRITE, CREATE_ALWAYS,
                              FILE_FLAG_DELETE_ON_CLOSE)) == nullptr) {
    if (stage[0] != L'\0') DeleteFileW(stage);
    closeQuietly(targetFile_);
    return fail(kNotCreated);
  }
  plan_ = Plan::staged;
  return true;
}

bool FileReplacement::write(std::string_view bytes) {
  if (file_ == nullptr) return false;
  if (writeAll(file_, bytes)) return true;
  const DWORD error = GetLastError();
  switch (plan_) {
    case Plan::created: return fail(reasonFor(error));
    case Plan::inPlace: return failInPlace(error);
    default: return fail(error == ERROR_ACCESS_DENIED ? kFolderNotWritable : kWriteFailed);
  }
}

// The bytes written so far (staged, or in the temporary file) into the
// target, which until now was untouched.
bool FileReplacement::copyStagedInto(void* target) {
  LARGE_INTEGER start{};
  if (!SetFilePointerEx(file_, start, nullptr, FILE_BEGIN)) return fail(kWriteFailed);
  if (!SetFilePointerEx(target, start, nullptr, FILE_BEGIN) || !SetEndOfFile(target)) {
    return failInPlace(GetLastError());
  }
  std::vector<char> buffer(std::size_t{1} << 20);
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(file_, buffer.data(), static_cast<DWORD>(buffer.size()), &got, nullptr)) {
      return fail(kInPlaceFailed);
    }
    if (got == 0) return true;
    if (!writeAll(target, {buffer.data(), got})) return failInPlace(GetLastError());
  }
}

bool FileReplacement::commit() {
  const Plan plan = std::exchange(plan_, Plan::none);
  switch (plan) {
    case Plan::none:
      return false;
    case Plan::created:
      if (flushAndClose(file_)) {
        temporary_.clear();
        return true;
      } else {
        const DWORD error = GetLastError();
        abandon();
        return fail(reasonFor(error));
      }
    case Plan::inPlace:
      return flushAndClose(file_) || failInPlace(GetLastError());
    case Plan::staged: {
      bool written = copyStagedInto(targetFile_);
      if (!flushAndClose(targetFile_) && written) written = failInPlace(GetLastError());
      closeQuietly(file_);
      return written;
    }
    case Plan::beside:
      break;
  }
  if (!flushAndClose(file_)) {
    const DWORD error = GetLastError();
    abandon();
    return fail(error == ERROR_ACCESS_DENIED ? kFolderNotWritable : kWriteFailed);
  }
  // The rename replaces the old file in one step. (ReplaceFileW is not
  // used: refused on a file in use, it leaves a backup file of its own.)
  if (MoveFileExW(temporary_.c_str(), target_.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    temporary_.clear();
    return true;
  }
  // Not movable into its place: the old file is written in place, from the
  // temporary file.
  file_ = CreateFileW(temporary_.c_str(), GENERIC_READ, FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                      FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file_ == INVALID_HANDLE_VALUE) file_ = nullptr;
  targetFile_ = openForWriting(target_, GENERIC_WRITE, OPEN_ALWAYS);
  bool written = file_ != nullptr && targetFile_ != nullptr;
  if (!written) {
    failInPlace(GetLastError());
  } else {
    written = copyStagedInto(targetFile_);
    if (!flushAndClose(targetFile_) && written) written = failInPlace(GetLastError());
  }
  abandon();
  return written;
}

void FileReplacement::abandon() {
  closeQuietly(file_);
  closeQuietly(targetFile_);
  if (!temporary_.empty()) DeleteFileW(temporary_.c_str());
  temporary_.clear();
  plan_ = Plan::none;
}

bool replaceFile(const std::wstring& path, std::string_view bytes, std::string& reason,
                 const WriteProgress& progress) {
  FileReplacement file;
  bool written = file.begin(path);
  const std::uint64_t total = bytes.size();
  std::uint64_t done = 0;
  while (written && !bytes.empty()) {
    const std::string_view piece = bytes.substr(0, kWritePiece);
    written = file.write(piece);
    bytes.remove_prefix(piece.size());
    done += piece.size();
    if (written && progress) progress(done, total);
  }
  if (written && file.commit()) return true;
  reason = file.reason();
  return false;
}

}  // namespace quenzar
