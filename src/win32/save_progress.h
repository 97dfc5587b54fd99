#pragma once
// A long save on screen: once a save has gone on for a moment and looks
// like lasting a second or more, a small window with a progress bar shows
// how far it has come; from that moment the windows are drawn again after
// each piece written (paint messages only: the user's input waits in the
// queue until the save is over, as it does while a run lasts).

#include <windows.h>

#include <cstdint>

namespace quenzar::win32 {

class SaveProgress {
 public:
  SaveProgress();
  ~SaveProgress();
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;

  // After each piece: the bytes written so far of the whole.
  void update(std::uint64_t written, std::uint64_t total);
  HWND window() const { return window_; }

 private:
  void show();

  ULONGLONG started_;
  HWND window_ = nullptr;
  HWND bar_ = nullptr;
  bool shown_ = false;
};

}  // namespace quenzar::win32
