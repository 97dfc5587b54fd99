#pragma once
// Test helper: the desktop, recording what was asked and answering at once.
// Message boxes are recorded and close at once (whileBoxOpen runs while one
// is "open"); the save dialog records its request and answers from a queue,
// nothing queued being a cancel; writes are recorded and succeed unless told
// otherwise; copies to the clipboard are recorded; the clock reads from a
// queue whose last time repeats. A test that wants the real dialog or the
// real disk names a desktop to pass them to. Attached for the life of the
// object.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "seam/desktop.h"
#include "support/gbk.h"
#include "support/utf16.h"

namespace quenzar::testing {

class FakeDesktop : public Desktop {
 public:
  FakeDesktop() { attachDesktop(this); }
  ~FakeDesktop() override { attachDesktop(nullptr); }
  FakeDesktop(const FakeDesktop&) = delete;
  FakeDesktop& operator=(const FakeDesktop&) = delete;

  struct Box {
    std::string gbkText, gbkTitle;
    BoxIcon icon = BoxIcon::none;
  };
  struct Write {
    std::u16string path;
    std::string bytes;
  };

  void showMessageBox(std::string_view text, std::string_view title, BoxIcon icon) override {
    boxes.push_back({std::string(text), std::string(title), icon});
    if (whileBoxOpen) whileBoxOpen();
  }
  std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest& request) override {
    if (realDialog != nullptr) return realDialog->showSaveDialog(request);
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    std::optional<ChosenFile> answer = answers.front();
    answers.pop_front();
    return answer;
  }
  bool writeFile(std::u16string_view path, std::string_view bytes, std::string& reason) override {
    if (realFiles != nullptr) return realFiles->writeFile(path, bytes, reason);
    writes.push_back({std::u16string(path), std::string(bytes)});
    if (!writeSucceeds) reason = "cannot write";
    return writeSucceeds;
  }
  void copyText(std::string_view gbkText) override { copied.emplace_back(gbkText); }
  std::uint64_t usableMemory() override { return memory; }
  LocalTime localTime() override {
    const LocalTime t = clock.front();
    if (clock.size() > 1) clock.pop_front();
    return t;
  }

  std::vector<Box> boxes;
  std::function<void()> whileBoxOpen;
  std::vector<SaveDialogRequest> requests;
  std::deque<std::optional<ChosenFile>> answers;
  std::vector<Write> writes;
  bool writeSucceeds = true;
  std::vector<std::string> copied;  // what went to the clipboard, GBK, in order
  std::deque<LocalTime> clock{LocalTime{2026, 12, 11, 12, 0, 0}};
  std::uint64_t memory = std::uint64_t{8} << 30;
  Desktop* realDialog = nullptr;  // when set, the dialog is this desktop's
  Desktop* realFiles = nullptr;   // when set, writes go to this desktop's disk
};

// The dialog's answer for a path written in UTF-8 (and convertible to GBK).
inline ChosenFile chosenFile(std::string_view utf8Path) {
  return {utf16(utf8Path), gbk(utf8Path)};
}

}  // namespace quenzar::testing
