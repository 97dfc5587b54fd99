#include "win32/win32_desktop.h"

#include <windows.h>
#include <commdlg.h>
#include <shlobj.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/gbk_text.h"
#include "platform/win32/replace_file.h"
#include "win32/main_window.h"
#include "win32/results_box.h"
#include "win32/save_progress.h"

namespace quenzar::win32 {
namespace {

// The dialog gives back paths of any length the file system takes, not only
// the 260 characters of the old limit.
constexpr std::size_t kPathBuffer = 32768;

// Lines end in CR LF, which the box shows as they are.
std::wstring boxText(std::string_view gbk) { return wideFromGbk(gbk); }

// "description", zero, "pattern", zero, ..., zero.
std::wstring filterList(const SaveDialogRequest& request) {
  std::wstring list;
  for (const auto& [description, pattern] : request.filters) {
    list += wideFromGbk(description);
    list += L'\0';
    list += wideFromGbk(pattern);
    list += L'\0';
  }
  if (!list.empty()) list += L'\0';
  return list;
}

bool isFolder(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

std::wstring saveDialogFolder(std::string_view gbkFolder) {
  const std::wstring folder = wideFromGbk(gbkFolder);
  if (!folder.empty() && isFolder(folder)) return folder;
  wchar_t documents[MAX_PATH] = {};
  if (SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, SHGFP_TYPE_CURRENT, documents))) {
    return documents;
  }
  return {};
}

void Win32Desktop::showMessageBox(std::string_view gbkText, std::string_view gbkTitle, BoxIcon icon) {
  // The completion text on the caption, and the results box showing the
  // run's last lines, before the box opens.
  handOverPendingTitles();
  showWaitingResultBoxes();
  // No owner, modal for the whole task: every window of the program is
  // disabled while the box is open.
  UINT style = MB_OK | MB_TASKMODAL;
  if (icon == BoxIcon::error) style |= MB_ICONERROR;
  MessageBoxW(nullptr, boxText(gbkText).c_str(), wideFromGbk(gbkTitle).c_str(), style);
}

std::optional<ChosenFile> Win32Desktop::showSaveDialog(const SaveDialogRequest& request) {
  handOverPendingTitles();
  std::vector<wchar_t> file(kPathBuffer, L'\0');
  const std::wstring proposed =
      request.lastPath.empty() ? wideFromGbk(request.fileName) : std::wstring(asWide(request.lastPath));
  std::copy_n(proposed.begin(), std::min(proposed.size(), file.size() - 1), file.begin());
  const std::wstring filters = filterList(request);
  const std::wstring title = wideFromGbk(request.title);
  const std::wstring folder = saveDialogFolder(request.initialFolder);
  // The dialog wants the extension without its point.
  std::wstring extension = wideFromGbk(request.defaultExtension);
  if (!extension.empty() && extension.front() == L'.') extension.erase(0, 1);

  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  const HWND focused = GetFocus();
  dialog.hwndOwner = GetActiveWindow();
  dialog.lpstrFilter = filters.empty() ? nullptr : filters.c_str();
  dialog.nFilterIndex = filters.empty() ? 0 : static_cast<DWORD>(std::max(request.selectedFilter, 1));
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.empty() ? nullptr : title.c_str();
  dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
  dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
  // Explorer-style and resizable; the folder must exist. A save dialog
  // never asks for a file that exists already: that would refuse every new
  // name.
  dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_EXPLORER | OFN_ENABLESIZING;
  if (request.overwritePrompt) dialog.Flags |= OFN_OVERWRITEPROMPT;
  const BOOL confirmed = GetSaveFileNameW(&dialog);
  if (focused != nullptr && IsWindow(focused)) SetFocus(focused);
  if (!confirmed || file[0] == L'\0') return std::nullopt;
  const std::wstring path(file.data());
  return ChosenFile{std::u16string(asUtf16(path)), gbkFromWide(path)};
}

bool Win32Desktop::writeFile(std::u16string_view path, std::string_view bytes, std::string& gbkReason) {
  std::string reason;
  SaveProgress progress;
  const bool written = replaceFile(std::wstring(asWide(path)), bytes, reason,
                                   [&progress](std::uint64_t done, std::uint64_t total) { progress.update(done, total); });
  if (written) return true;
  gbkReason = gbkFromWide(wideFromUtf8(reason));
  return false;
}

// As Unicode text, which the system offers other programs in their own
// forms; the clipboard owns the memory once it has taken it.
void Win32Desktop::copyText(std::string_view gbkText) {
  const std::wstring text = wideFromGbk(gbkText);
  const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory == nullptr) return;
  if (void* to = GlobalLock(memory)) {
    std::memcpy(to, text.c_str(), bytes);
    GlobalUnlock(memory);
  }
  if (!OpenClipboard(nullptr)) {
    GlobalFree(memory);
    return;
  }
  EmptyClipboard();
  if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  CloseClipboard();
}

LocalTime Win32Desktop::localTime() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return {now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond};
}

std::uint64_t Win32Desktop::usableMemory() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof(status);
  if (!GlobalMemoryStatusEx(&status)) return std::uint64_t{1} << 30;  // unknown: a small machine
  return std::min<std::uint64_t>(status.ullTotalPhys, status.ullTotalVirtual);
}

}  // namespace quenzar::win32
