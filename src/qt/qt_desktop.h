#pragma once
// The real desktop: message boxes, the save dialog, file writing and the
// clock, on the toolkit.

#include "seam/desktop.h"

namespace quenzar::qt {

class QtDesktop : public Desktop {
 public:
  // Without a running toolkit (no display could be reached) the text goes
  // to standard error instead of a box, and the call returns at once.
  void showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                      BoxIcon icon) override;
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest& request) override;
  bool writeFile(std::u16string_view path, std::string_view bytes,
                 std::string& gbkReason) override;
  void copyText(std::string_view gbkText) override;
  LocalTime localTime() override;
  std::uint64_t usableMemory() override;
};

}  // namespace quenzar::qt
