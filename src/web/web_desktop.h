#pragma once
// The desktop around the page: its modal boxes, the browser's save-file
// picker or the page's own save dialog, files written through the picker or
// handed over as downloads, the clock, and the memory the page may use for
// its results.

#include "seam/desktop.h"

namespace quenzar::web {

class WebDesktop : public Desktop {
 public:
  void showMessageBox(std::string_view gbkText, std::string_view gbkTitle, BoxIcon icon) override;
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest& request) override;
  bool writeFile(std::u16string_view path, std::string_view bytes,
                 std::string& gbkReason) override;
  void copyText(std::string_view gbkText) override;
  LocalTime localTime() override;
  std::uint64_t usableMemory() override;
};

}  // namespace quenzar::web
