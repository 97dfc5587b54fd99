#pragma once
// A long save on screen: once a save has gone on for a moment and looks
// like lasting a second or more, a progress box shows how far it has come;
// from that moment the windows are drawn again after each piece written
// (paint only: the user's input waits until the save is over, as it does
// while a run lasts).

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <cstdint>

namespace quenzar::qt {

class SaveProgress {
 public:
  SaveProgress();
  ~SaveProgress();
  SaveProgress(const SaveProgress&) = delete;
  SaveProgress& operator=(const SaveProgress&) = delete;

  // After each piece: the bytes written so far of the whole.
  void update(std::uint64_t written, std::uint64_t total);
  bool shown() const { return shown_; }

 private:
  QElapsedTimer clock_;
  QPointer<QProgressDialog> dialog_;
  bool shown_ = false;
};

}  // namespace quenzar::qt
