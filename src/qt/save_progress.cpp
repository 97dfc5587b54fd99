/*
 * Shows a progress box during a file write, but only once the write has run past a first look and
 * looks long, then moves it through fixed steps. The write's progress callback calls update, and
 * the destructor removes the box.
 */
#include "qt/save_progress.h"

#include <QApplication>

#include "platform/write_progress.h"
#include "qt/gbk_text.h"

namespace quenzar::qt {

SaveProgress::SaveProgress() { clock_.start(); }

SaveProgress::~SaveProgress() { delete dialog_; }

void SaveProgress::update(std::uint64_t written, std::uint64_t total) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || total == 0) return;
  const auto elapsed = static_cast<std::uint64_t>(clock_.elapsed());
  if (elapsed < kFirstLookMs) return;
  if (dialog_ == nullptr && !shown_) {
    if (looksLikeALongWrite(elapsed, written, total)) {
      dialog_ = new QProgressDialog(fromUtf8("正在保存结果……"), QString(), 0, kProgressSteps,
                                    QApplication::activeWindow());
      dialog_->setWindowTitle(fromUtf8("保存结果"));
      // Not modal: a modal box would take input while it updates, and input
      // waits until the save is over.
      dialog_->setWindowModality(Qt::NonModal);
      dialog_->setMinimumDuration(0);
      dialog_->setAutoClose(false);
      dialog_->setAutoReset(false);
      dialog_->show();
      shown_ = true;
    }
  }
  if (dialog_ != nullptr) {
    dialog_->setValue(progressStep(written, total));
  }
  // Paint and timer events run so the box redraws, while user input stays queued until the write
  // returns.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quenzar::qt
