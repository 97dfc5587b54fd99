#pragma once
// The desktop as the command line answers it: the real clock; no dialogs
// and no boxes. The box a run ends with ("花费时间" and its seconds) is for
// a person in front of the window; a terminal gets the lines alone, on
// standard output, and the progress line, when a person watches, tells the
// time taken on standard error instead. The other box of a run, after
// results that no longer fit, can only follow a line the output refused or
// whose memory could not be had; the program says why on standard error
// itself, with its exit code. Files are written by the output, streamed,
// never through writeFile.

#include "seam/desktop.h"

namespace quenzar::cli {

class CliDesktop : public Desktop {
 public:
  CliDesktop() { attachDesktop(this); }
  ~CliDesktop() override { attachDesktop(nullptr); }
  CliDesktop(const CliDesktop&) = delete;
  CliDesktop& operator=(const CliDesktop&) = delete;

  void showMessageBox(std::string_view, std::string_view, BoxIcon) override {}
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest&) override { return std::nullopt; }
  bool writeFile(std::u16string_view, std::string_view, std::string& gbkReason) override;
  // The terminal's handlers are the main window's runs, which copy nothing.
  void copyText(std::string_view) override {}
  LocalTime localTime() override;
  // Only a box that holds its results asks; this one holds none.
  std::uint64_t usableMemory() override { return UINT64_MAX; }
};

}  // namespace quenzar::cli
