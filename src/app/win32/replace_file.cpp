#include "app/win32/replace_file.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "app/save_failure_reasons.h"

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

// Writes the whole of bytes to a newly created or truncated file, flushed
// to the disk, and closes it; in pieces, with the progress told after each.
bool writeWhole(const std::wstring& path, std::string_view bytes, DWORD creation, DWORD& error,
                const WriteProgress& progress) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, creation,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  bool written = true;
  for (std::size_t done = 0; written && done < bytes.size();) {
    const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, kWritePiece));
    DWORD wrote = 0;
    written = WriteFile(file, bytes.data() + done, piece, &wrote, nullptr) && wrote == piece;
    done += wrote;
    if (written && progress) progress(done, bytes.size());
  }
  written = written && FlushFileBuffers(file);
  if (!written) error = GetLastError();
  if (!CloseHandle(file) && written) {
    error = GetLastError();
    written = false;
  }
  return written;
}

std::wstring folderOf(const std::wstring& fullPath) {
  const std::size_t slash = fullPath.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring(L".") : fullPath.substr(0, slash + 1);
}

}  // namespace

bool replaceFile(const std::wstring& path, std::string_view bytes, std::string& reason,
                 const WriteProgress& progress) {
  std::vector<wchar_t> full(32768);
  const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) {
    reason = kNotCreated;
    return false;
  }
  const std::wstring target(full.data(), length);
  const std::wstring folder = folderOf(target);
  const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES || !(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = kFolderMissing;
    return false;
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
  if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    reason = kTargetIsFolder;
    return false;
  }
  if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
    reason = kReadOnlyFile;
    return false;
  }

  DWORD error = 0;
  wchar_t temporary[MAX_PATH + 1] = {};
  if (folder.size() < MAX_PATH - 14 && GetTempFileNameW(folder.c_str(), L"qzr", 0, temporary) != 0) {
    const std::wstring staged(temporary);
    if (!writeWhole(staged, bytes, CREATE_ALWAYS, error, progress)) {
      DeleteFileW(staged.c_str());
      reason = error == ERROR_ACCESS_DENIED ? kFolderNotWritable : kWriteFailed;
      return false;
    }
    // The rename replaces the old file in one step. (ReplaceFileW is not
    // used: refused on a file in use, it leaves a backup file of its own.)
    if (MoveFileExW(staged.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      return true;
    }
    DeleteFileW(staged.c_str());
  } else if (!exists) {
    // No temporary file beside it and no old file to keep: the target is
    // made directly, or the folder takes no new file at all.
    if (writeWhole(target, bytes, CREATE_NEW, error, progress)) return true;
    DeleteFileW(target.c_str());
    reason = reasonFor(error);
    return false;
  }
  // No file could be put in the old one's place, but the old file may still
  // take writes: in place, the only way left, which can lose the old
  // content if the write fails halfway.
  if (writeWhole(target, bytes, CREATE_ALWAYS, error, progress)) return true;
  reason = error == ERROR_ACCESS_DENIED        ? std::string_view(kFolderNotWritable)
           : error == ERROR_SHARING_VIOLATION ? kFileInUse
                                              : kInPlaceFailed;
  return false;
}

}  // namespace quenzar
