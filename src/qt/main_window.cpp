/*
 * Holds the controls a window builder adds and watches each of their widgets, so navigation keys
 * reach handleNavigationKey before the control sees them. The Tab order is fixed at construction
 * from the layout and is used both for Tab and for the arrows among radio buttons. Handler events
 * go through raiseEvent, which puts this window's control access in scope for one dispatch. Events
 * end for good before the window is torn down.
 */
#include "qt/main_window.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "qt/multi_line_edit.h"
#include "qt/qt_controls.h"
#include "window/keyboard_order.h"

namespace quenzar::qt {

MainWindow::MainWindow(const WindowLayout& layout, HandlerCall call)
    : layout_(layout), dispatcher_(call), tabOrder_(tabOrderList(layout)) {}

MainWindow::~MainWindow() {
  // Tearing the widgets down must not reach a handler.
  endEventsForGood();
  // Only a window made with attachControlAccess(true) reaches attachControls, so only it clears
  // the access on the way out.
  if (attached_) attachControls(nullptr);
}

void MainWindow::addControl(const BuiltControl& control) {
  controls_.push_back(control);
  // The filter is what lets Tab, Enter and Esc be handled before the control itself; a control
  // without a widget gets none.
  if (control.widget != nullptr) control.widget->installEventFilter(this);
}

const BuiltControl* MainWindow::control(std::string_view name) const {
  // A linear search by layout name; with duplicate names the first one added wins.
  for (const BuiltControl& control : controls_) {
    if (control.layout->name == name) return &control;
  }
  return nullptr;
}

QWidget* MainWindow::widget(std::string_view name) const {
  const BuiltControl* found = control(name);
  return found == nullptr ? nullptr : found->widget;
}

void MainWindow::attachControlAccess(bool attached) {
  // A new access object is made on every call, attached or not, so raiseEvent always has one to
  // put in scope.
  controlAccess_ = std::make_unique<QtControls>(*this);
  attached_ = attached;
  if (attached) attachControls(controlAccess_.get());
}

void MainWindow::raiseEvent(std::span<const EventBinding> bindings, ControlEvent event) {
  const ControlsInScope scope(controlAccess_.get());
  dispatcher_.dispatchEvent(bindings, event);
}

QWidget* MainWindow::firstFocusControl() const {
  return tabOrder_.empty() ? nullptr : widget(tabOrder_.front()->name);
}

void MainWindow::endEventsForGood() {
  // runShell and the destructor both call this, and the check keeps the second call from
  // suspending a second time.
  if (dispatcher_.eventsSuspended() == 0) dispatcher_.suspendEvents();
}

std::string_view MainWindow::nameOf(const QWidget* target) const {
  if (target == nullptr) return {};
  for (const BuiltControl& control : controls_) {
    if (control.widget == target) return control.layout->name;
  }
  return {};
}

bool MainWindow::moveFocus(QWidget* from, bool forward) {
  std::string_view current = nameOf(from);
  // The step count bounds the walk, so a window whose controls are all hidden gives false instead
  // of cycling. With order A, B, C and B hidden, forward from A reaches B, continues from B's name
  // and focuses C.
  for (std::size_t step = 0; step < tabOrder_.size(); ++step) {
    const ControlLayout* next = nextInTabOrder(tabOrder_, current, forward);
    if (next == nullptr) return false;
    QWidget* target = widget(next->name);
    if (target->isVisibleTo(this)) {
      target->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return true;
    }
    current = next->name;
  }
  return false;
}

bool MainWindow::handleNavigationKey(QWidget* focused, QKeyEvent* key) {
  // Without the keypad flag, keypad Enter counts as unmodified.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // Ctrl+Tab and Alt+Tab are left to the control.
      if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
      return moveFocus(focused, key->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier));
    case Qt::Key_Escape:
      if (!layout_.escCloses) return false;
      close();
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // Only a multi-line box claims Enter; with no default button, Enter
      // does nothing anywhere else, or moves on where the layout says so
      // (a button takes it as a click).
      if (qobject_cast<MultiLineEdit*>(focused) != nullptr) return false;
      // A modified Enter, or any Enter when the layout does not move on, is swallowed so nothing
      // else acts on it.
      if (!layout_.enterMovesOn || mods != Qt::NoModifier) return true;
      if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return true;
      }
      if (auto* list = qobject_cast<QComboBox*>(focused); list != nullptr && list->view()->isVisible()) {
        return false;  // the open list takes Enter as its choice
      }
      // Enter is consumed even when no control could take the focus.
      moveFocus(focused, true);
      return true;
    }
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down: {
      if (qobject_cast<QRadioButton*>(focused) == nullptr) return false;
      const bool forward = key->key() == Qt::Key_Right || key->key() == Qt::Key_Down;
      const ControlLayout* next = nextRadioButton(tabOrder_, nameOf(focused), forward);
      if (next == nullptr) return false;
      auto* radio = static_cast<QRadioButton*>(widget(next->name));
      radio->setFocus(Qt::OtherFocusReason);
      // Clicking checks the button through the toolkit, as the user would.
      if (!radio->isChecked()) radio->click();  // checks it, unchecks its siblings
      return true;
    }
    default:
      return false;
  }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  // Returning true here swallows the key before the watched control gets it.
  if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
    if (handleNavigationKey(static_cast<QWidget*>(watched), static_cast<QKeyEvent*>(event))) {
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// The toolkit's own focus chain gives way to the layout's Tab order.
bool MainWindow::focusNextPrevChild(bool next) { return moveFocus(focusWidget(), next); }

void MainWindow::keyPressEvent(QKeyEvent* event) {
  // Keys that reach the window itself, with no control claiming them, get the same handling.
  if (!handleNavigationKey(focusWidget(), event)) QWidget::keyPressEvent(event);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  // No handler is bound to closing, so nothing can refuse it.
  event->accept();
  // runShell ends the message loop on this signal.
  emit closed();
}

}  // namespace quenzar::qt
