#include "qt/tool_window_opener.h"

#include <QAction>

#include "qt/main_window.h"
#include "qt/window_builder.h"
#include "window/tool_window_layout.h"

namespace quenzar::qt {

ToolWindowOpener::ToolWindowOpener(MainWindow& main) : QObject(&main) {
  auto* action = new QAction(QStringLiteral("定时器工具(&T)..."), &main);
  action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, [this] { open(); });
  main.addAction(action);
  // Group boxes and labels pass a right click on to the window; the edit
  // boxes keep their own menus.
  main.setContextMenuPolicy(Qt::ActionsContextMenu);
}

ToolWindowOpener::~ToolWindowOpener() = default;

void ToolWindowOpener::open() {
  if (!tool_) {
    tool_ = buildWindow(toolWindowLayout(), callBoundHandler, WindowRole::second);
    return;  // built windows come up shown and active
  }
  tool_->show();
  tool_->raise();
  tool_->activateWindow();
}

}  // namespace quenzar::qt
