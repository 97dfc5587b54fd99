// The save dialog on a real display, in a fresh HOME: where it starts, what
// it refuses, what language it speaks, and that it leaves no settings file.

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "display_fixture.h"
#include "qt/main_window.h"
#include "qt/qt_desktop.h"
#include "qt/window_builder.h"
#include "support/fake_desktop.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

bool hasChinese(const QString& text) {
  for (QChar c : text) {
    if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF) return true;
  }
  return false;
}

// Every file below HOME, for the check that nothing was written there.
QStringList filesBelow(const QString& folder) {
  QStringList files;
  QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  return files;
}

// Runs check on the modal widget of type W once it is on screen.
template <typename W>
void whenOnScreen(std::function<void(W*)> check) {
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, check] {
    auto* widget = qobject_cast<W*>(QApplication::activeModalWidget());
    if (!isOnScreen(widget)) return;
    poll->stop();
    poll->deleteLater();
    check(widget);
  });
  poll->start(5);
}

TEST(SaveDialogOnDisplay, StartsInDocumentsRefusesAMissingFolderSpeaksChineseAndKeepsNoSettings) {
  FakeDesktop desktop;
  QtDesktop real;
  desktop.realDialog = &real;
  auto window = buildWindow(mainWindowLayout());
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(spinUntil([&] { return isOnScreen(window.get()); }));
  const QStringList filesBefore = filesBelow(freshHome);

  bool dialogSeen = false, refused = false, stayedOpen = false;
  QString folder, saveText, refusalText;
  whenOnScreen<QFileDialog>([&](QFileDialog* dialog) {
    dialogSeen = true;
    folder = dialog->directory().absolutePath();
    auto* buttons = dialog->findChild<QDialogButtonBox*>();
    if (buttons != nullptr && !buttons->buttons().isEmpty()) saveText = buttons->buttons().first()->text();
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (name == nullptr) {
      ADD_FAILURE() << "the dialog has no file name box";
      return dialog->reject();
    }
    // A name in a folder that does not exist: the dialog says so and
    // stays open.
    name->setText(freshHome + QStringLiteral("/no such folder/results.txt"));
    whenOnScreen<QMessageBox>([&, dialog](QMessageBox* box) {
      refused = true;
      refusalText = box->text();
      box->button(QMessageBox::Ok)->click();
      QTimer::singleShot(0, [&, dialog] {
        stayedOpen = dialog->isVisible();
        dialog->reject();
      });
    });
    QTest::keyClick(name, Qt::Key_Return);
  });
  QTest::mouseClick(window->widget("保存结果"), Qt::LeftButton);

  ASSERT_TRUE(dialogSeen);
  EXPECT_EQ(freshHome + QStringLiteral("/Documents"), folder);
  EXPECT_TRUE(hasChinese(saveText)) << saveText.toStdString();
  EXPECT_TRUE(refused);
  EXPECT_TRUE(refusalText.contains(QStringLiteral("no such folder"))) << refusalText.toStdString();
  EXPECT_TRUE(hasChinese(refusalText)) << refusalText.toStdString();
  EXPECT_TRUE(stayedOpen);
  EXPECT_TRUE(desktop.writes.empty());

  // The edit boxes' context menus speak Chinese too.
  {
    // The box is the menu's parent; it goes before its parent does.
    std::unique_ptr<QMenu> menu(
        qobject_cast<QLineEdit*>(window->widget("起始晶振"))->createStandardContextMenu());
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator()) {
        EXPECT_TRUE(hasChinese(action->text())) << action->text().toStdString();
      }
    }
  }

  // The dialog keeps its folder history in a settings file unless told not
  // to: nothing new below HOME.
  window.reset();
  QStringList added = filesBelow(freshHome);
  for (const QString& file : filesBefore) added.removeAll(file);
  // The font cache is the system's, not a setting of the program.
  added.removeIf([](const QString& file) { return file.contains(QStringLiteral("/.cache/fontconfig/")); });
  EXPECT_TRUE(added.isEmpty()) << added.join(QLatin1Char(' ')).toStdString();
}

}  // namespace
}  // namespace quenzar::testing
