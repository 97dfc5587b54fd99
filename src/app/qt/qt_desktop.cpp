// The real desktop on the toolkit: message boxes, the save dialog, file
// writing and the clock.

#include "app/qt/qt_desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/qt/gbk_text.h"
#include "app/qt/replace_file.h"

namespace quenzar {
namespace {

// The main window, which owns the dialog: the active top-level window.
QWidget* dialogOwner() { return QApplication::activeWindow(); }

// The folder the dialog opens in when the proposed name carries none. A
// folder that does not exist here (a drive letter on a system without
// drives) gives way to the working directory, the program's own folder, so
// the dialog never starts in whatever folder an earlier dialog left behind.
QString startFolder(std::string_view gbkFolder) {
  const QString folder = fromGbk(gbkFolder);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  return QDir::currentPath();
}

// "description (pattern pattern)": the dialog matches the parenthesised
// patterns, separated by spaces where the setting separates them by ";".
QStringList nameFilters(const SaveDialogRequest& request) {
  QStringList filters;
  for (const auto& [description, pattern] : request.filters) {
    QString patterns = fromGbk(pattern);
    patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
    filters << fromGbk(description) + QStringLiteral(" (") + patterns + QLatin1Char(')');
  }
  return filters;
}

}  // namespace

std::optional<ChosenFile> QtDesktop::showSaveDialog(const SaveDialogRequest& request) {
  QFileDialog dialog(dialogOwner());
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.title.empty()) dialog.setWindowTitle(fromGbk(request.title));
  dialog.setDirectory(startFolder(request.initialFolder));
  const QStringList filters = nameFilters(request);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    dialog.setOption(QFileDialog::HideNameFilterDetails);  // descriptions only, as given
    if (request.selectedFilter >= 1 && request.selectedFilter <= filters.size()) {
      dialog.selectNameFilter(filters[request.selectedFilter - 1]);
    }
  }
  if (!request.defaultExtension.empty()) {
    QString suffix = fromGbk(request.defaultExtension);
    if (suffix.startsWith(QLatin1Char('.'))) suffix.remove(0, 1);
    dialog.setDefaultSuffix(suffix);
  }
  dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
  // A full path (the last one chosen) also chooses the folder.
  if (!request.lastPath.empty()) {
    dialog.selectFile(QString::fromStdU16String(request.lastPath));
  } else if (!request.fileName.empty()) {
    dialog.selectFile(fromGbk(request.fileName));
  }

  // The dialog takes the focus; give it back to the control that had it
  // (the save button, usually), unless that control is gone meanwhile.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  const int answer = dialog.exec();
  if (focused) focused->setFocus(Qt::OtherFocusReason);
  if (answer != QDialog::Accepted) return std::nullopt;
  const QStringList chosen = dialog.selectedFiles();
  if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
  return ChosenFile{chosen.first().toStdU16String(), toGbk(chosen.first())};
}

// The path in the file system's own bytes; the rules of replacing are
// replace_file's.
bool QtDesktop::writeFile(std::u16string_view nativePath, std::string_view bytes,
                          std::string& gbkReason) {
  const QString path =
      QString::fromUtf16(nativePath.data(), static_cast<qsizetype>(nativePath.size()));
  const ReplaceOutcome outcome = replaceFile(QFile::encodeName(path).toStdString(), bytes);
  if (!outcome.written) gbkReason = toGbk(fromUtf8(outcome.reason));
  return outcome.written;
}

void QtDesktop::showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                               BoxIcon icon) {
  QString text = fromGbk(gbkText);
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

std::uint64_t QtDesktop::usableMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGESIZE);
  std::uint64_t bytes = pages > 0 && pageSize > 0
                            ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
                            : std::uint64_t{1} << 30;  // unknown: assume a small machine
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    bytes = std::min<std::uint64_t>(bytes, space.rlim_cur);
  }
  return bytes;
}

LocalTime QtDesktop::localTime() {
  const QDateTime now = QDateTime::currentDateTime();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace quenzar
