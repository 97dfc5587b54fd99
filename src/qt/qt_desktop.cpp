// The real desktop on the toolkit: message boxes, the save dialog, file
// writing and the clock.

#include "qt/qt_desktop.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <cstdio>

#include "platform/posix/replace_file.h"
#include "qt/gbk_text.h"
#include "qt/machine_memory.h"
#include "qt/multi_line_edit.h"
#include "qt/save_dialog.h"
#include "qt/save_progress.h"
#include "qt/title_pacer.h"

namespace quenzar::qt {

void QtDesktop::copyText(std::string_view gbkText) {
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(fromGbk(gbkText));
}

std::optional<ChosenFile> QtDesktop::showSaveDialog(const SaveDialogRequest& request) {
  return runSaveDialog(request);
}

// The path in the file system's own bytes; the rules of replacing are
// replace_file's.
bool QtDesktop::writeFile(std::u16string_view nativePath, std::string_view bytes,
                          std::string& gbkReason) {
  const QString path =
      QString::fromUtf16(nativePath.data(), static_cast<qsizetype>(nativePath.size()));
  SaveProgress progress;
  const ReplaceOutcome outcome =
      replaceFile(QFile::encodeName(path).toStdString(), bytes,
                  [&progress](std::uint64_t written, std::uint64_t total) { progress.update(written, total); });
  if (!outcome.written) gbkReason = toGbk(fromUtf8(outcome.reason));
  return outcome.written;
}

void QtDesktop::showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                               BoxIcon icon) {
  QString text = fromGbk(gbkText);
  // The title set last (the completion text) is on the caption before the
  // box, and the results box shows the last lines of the run.
  handOverWaitingTitles();
  showWaitingResults();
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    const QByteArray local = text.toLocal8Bit();
    std::fwrite(local.constData(), 1, static_cast<std::size_t>(local.size()), stderr);
    std::fflush(stderr);
    return;
  }
  // Lines end in CR LF; the box breaks lines at LF, and the break that ends
  // the last line would only add an empty one.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
  QMessageBox box(icon == BoxIcon::error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  fromGbk(gbkTitle), text, QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

std::uint64_t QtDesktop::usableMemory() { return usableMemoryBytes(); }

LocalTime QtDesktop::localTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace quenzar::qt
