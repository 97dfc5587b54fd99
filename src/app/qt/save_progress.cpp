#include "app/qt/save_progress.h"

#include <QApplication>

#include "app/qt/gbk_text.h"

namespace quenzar {
namespace {

// Until then a save goes on unseen: most saves are over by now.
constexpr qint64 kFirstLookMs = 250;
// A save expected to take this long shows its progress.
constexpr qint64 kShownFromMs = 1000;
constexpr int kSteps = 1000;

}  // namespace

SaveProgress::SaveProgress() { clock_.start(); }

SaveProgress::~SaveProgress() { delete dialog_; }

void SaveProgress::update(std::uint64_t written, std::uint64_t total) {
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr || total == 0) return;
  const qint64 elapsed = clock_.elapsed();
  if (elapsed < kFirstLookMs) return;
  if (dialog_ == nullptr && !shown_) {
    const double expected = static_cast<double>(elapsed) * static_cast<double>(total) /
                            static_cast<double>(std::max<std::uint64_t>(written, 1));
    if (expected >= kShownFromMs) {
      dialog_ = new QProgressDialog(fromUtf8("正在保存结果……"), QString(), 0, kSteps,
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
    dialog_->setValue(static_cast<int>(written * kSteps / total));
  }
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace quenzar
