#include "qt/save_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QStandardPaths>

#include "qt/gbk_text.h"
#include "qt/title_pacer.h"

namespace quenzar::qt {
namespace {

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

// The folder of the chosen name must exist: a name in a folder that does
// not is refused with the toolkit's own message, and the dialog stays open
// for another try. The toolkit's dialog would otherwise accept it and leave
// the failure to the write.
class FolderMustExistDialog : public QFileDialog {
 public:
  using QFileDialog::QFileDialog;

  void accept() override {
    const QString chosen = selectedFiles().value(0);
    const QFileInfo info(chosen);
    if (!chosen.isEmpty() && !info.isDir() && !info.absoluteDir().exists()) {
      const QString message = QCoreApplication::translate(
          "QFileDialog", "%1\nDirectory not found.\nPlease verify the correct directory name was given.");
      QMessageBox::warning(this, windowTitle(), message.arg(QDir::toNativeSeparators(info.absolutePath())));
      return;
    }
    QFileDialog::accept();
  }
};

}  // namespace

QString saveDialogStartFolder(std::string_view gbkFolder) {
  const QString folder = fromGbk(gbkFolder);
  if (!folder.isEmpty() && QFileInfo(folder).isDir()) return folder;
  // The working directory is the program's own folder, which an installed
  // program's user cannot write to.
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

std::optional<ChosenFile> runSaveDialog(const SaveDialogRequest& request) {
  handOverWaitingTitles();
  // The main window, which owns the dialog, is the active one.
  FolderMustExistDialog dialog(QApplication::activeWindow());
  // The toolkit's own dialog on every desktop: it speaks the program's
  // language and keeps no list of recent files.
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setWindowModality(Qt::WindowModal);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  if (!request.title.empty()) dialog.setWindowTitle(fromGbk(request.title));
  dialog.setDirectory(saveDialogStartFolder(request.initialFolder));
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

}  // namespace quenzar::qt
