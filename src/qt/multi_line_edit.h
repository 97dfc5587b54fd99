#pragma once
// The multi-line edit box on the toolkit: wrapped lines, a vertical scroll
// bar, editable, no length limit. The text, the caret, the selection, the
// undo history and the layout are the toolkit-free TextBox's; this widget
// measures the characters, draws the rows on screen, and turns keys, the
// mouse, the input method, the clipboard and the context menu into calls
// of the box. Its cost does not grow with the text: an append copies its
// bytes, a paint lays out and draws the rows in view.

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QString>
#include <string>
#include <string_view>

#include "box/text_box.h"
#include "qt/edit_box.h"
#include "window/window_layout.h"

namespace quenzar::qt {

class MultiLineEdit : public QAbstractScrollArea, public EditBox {
  Q_OBJECT

 public:
  MultiLineEdit(const EditBoxSettings& settings, QWidget* parent);
  ~MultiLineEdit() override;

  QString currentText() const override;
  void writeText(const QString& text) override;
  void appendToEnd(const QString& text) override;
  // GBK straight into and out of the box's store.
  std::string gbkText() const override;
  void writeGbk(std::string_view gbk) override;
  void appendGbk(std::string_view gbk) override;

  // The box behind the widget, for the tests.
  TextBox& box() { return box_; }
  // The view, the caret and the scroll bar brought up to date on screen now.
  void showNow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

 private:
  // After anything that changed the box: the scroll bar, the caret and the
  // input method follow, and the view is drawn again.
  void refresh();
  void edited(bool changed);
  void runCommand(EditCommand command);
  // On X11 a selection made is offered to a middle click elsewhere.
  void offerSelection();
  void measureFont();
  void syncScrollBar();
  void restartBlink();
  QPoint textOrigin() const;
  QRect caretRect();

  TextBox box_;
  QString preedit_;  // the input method's text being composed
  QBasicTimer blink_, dragScroll_;
  bool caretOn_ = false;
  bool syncing_ = false;       // the scroll bar is being set from the box
  bool refreshQueued_ = false;  // appends wait for one refresh
  QPoint lastDrag_;
  int wheelEighths_ = 0;
};

// Brings every box with appended lines up to date on screen, before a
// modal box or dialog takes over.
void showWaitingResults();

}  // namespace quenzar::qt
