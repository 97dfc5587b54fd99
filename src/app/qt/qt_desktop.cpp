// The real desktop on the toolkit: message boxes, the save dialog, file
// writing and the clock.

#include "app/qt/qt_desktop.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QSaveFile>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

#include "app/qt/gbk_text.h"
#include "app/qt/save_dialog.h"
#include "app/qt/title_pacer.h"

namespace quenzar {
namespace {

// Why a save failed, in the window's language.
constexpr std::string_view kFolderMissing = "文件夹不存在";
constexpr std::string_view kTargetIsFolder = "这是一个文件夹，不是文件";
constexpr std::string_view kReadOnlyFile = "文件是只读的";
constexpr std::string_view kFolderNotWritable = "没有在这个文件夹里写入的权限";
constexpr std::string_view kNotCreated = "无法创建文件";
constexpr std::string_view kWriteFailed = "写入文件时出错，原来的文件没有改变";

QString withDetail(std::string_view reason, const QString& detail) {
  QString text = fromUtf8(reason);
  if (!detail.isEmpty()) text += QStringLiteral("（") + detail + QStringLiteral("）");
  return text;
}

// A file that nobody may write to. Checked by its permission bits as well
// as by access for this user, because the superuser's access passes any
// file and replacing one goes through a rename that its bits would not stop.
bool isReadOnly(const QFileInfo& target) {
  constexpr QFileDevice::Permissions kAnyWrite =
      QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return !target.isWritable() || (target.permissions() & kAnyWrite) == 0;
}

// Why the path cannot take the file at all, or an empty text.
QString refusal(const QFileInfo& target) {
  if (target.isDir()) return fromUtf8(kTargetIsFolder);
  if (!target.absoluteDir().exists()) return fromUtf8(kFolderMissing);
  if (target.exists() && isReadOnly(target)) return fromUtf8(kReadOnlyFile);
  return {};
}

}  // namespace

std::optional<ChosenFile> QtDesktop::showSaveDialog(const SaveDialogRequest& request) {
  return runSaveDialog(request);
}

// Through a temporary file in the target's folder that replaces the target
// only once every byte is on disk, so a failure at any point leaves the old
// file as it was.
bool QtDesktop::writeFile(std::u16string_view nativePath, std::string_view bytes,
                          std::string& gbkReason) {
  const QString path =
      QString::fromUtf16(nativePath.data(), static_cast<qsizetype>(nativePath.size()));
  if (const QString reason = refusal(QFileInfo(path)); !reason.isEmpty()) {
    gbkReason = toGbk(reason);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    gbkReason = toGbk(folder.isWritable() ? withDetail(kNotCreated, file.errorString())
                                          : fromUtf8(kFolderNotWritable));
    return false;
  }
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    const QString detail = file.errorString();
    file.cancelWriting();
    gbkReason = toGbk(withDetail(kWriteFailed, detail));
    return false;
  }
  if (!file.commit()) {
    gbkReason = toGbk(withDetail(kWriteFailed, file.errorString()));
    return false;
  }
  return true;
}



void QtDesktop::showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                               BoxIcon icon) {
  QString text = fromGbk(gbkText);
  // The title set last (the completion text) is on the caption before the box.
  handOverWaitingTitles();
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
