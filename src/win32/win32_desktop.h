#pragma once
// The real desktop on the Windows API: message boxes, the save dialog,
// file writing, the clock and the memory at hand.

#include "seam/desktop.h"

namespace quenzar::win32 {

class Win32Desktop : public Desktop {
 public:
  void showMessageBox(std::string_view gbkText, std::string_view gbkTitle, BoxIcon icon) override;
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest& request) override;
  bool writeFile(std::u16string_view path, std::string_view bytes, std::string& gbkReason) override;
  void copyText(std::string_view gbkText) override;
  LocalTime localTime() override;
  std::uint64_t usableMemory() override;
};

// The folder the save dialog opens in: the requested one where it exists,
// else the user's documents folder.
std::wstring saveDialogFolder(std::string_view gbkFolder);

}  // namespace quenzar::win32
