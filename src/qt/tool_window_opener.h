#pragma once
// How the main window reaches the tool window on Linux, where the window
// manager owns the title bar and so its menu: 定时器工具(T) in a context
// menu of the window's background, and Ctrl+T anywhere in the window. No
// control of the main window moves or changes. The tool window is built
// on first use and kept while the program runs, closed (Esc) or not, so
// its inputs are as the user left them.

#include <QObject>
#include <memory>

namespace quenzar::qt {

class MainWindow;

class ToolWindowOpener : public QObject {
 public:
  explicit ToolWindowOpener(MainWindow& main);
  ~ToolWindowOpener() override;

  // Shows the tool window, built now if it is not yet, and gives it the focus.
  void open();
  // nullptr until it has been opened.
  MainWindow* toolWindow() const { return tool_.get(); }

 private:
  std::unique_ptr<MainWindow> tool_;
};

}  // namespace quenzar::qt
