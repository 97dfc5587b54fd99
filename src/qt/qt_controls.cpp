#include "qt/qt_controls.h"

#include <QAbstractButton>
#include <new>

#include "qt/edit_box.h"
#include "qt/gbk_text.h"
#include "qt/main_window.h"

namespace quenzar::qt {
namespace {

EditBox* editBoxOf(MainWindow& window, std::string_view name) {
  const BuiltControl* control = window.control(name);
  return control == nullptr ? nullptr : control->editBox;
}

}  // namespace

QtControls::QtControls(MainWindow& window) : window_(window), title_(window) {}

// A name that is no edit box reads as the empty text and takes no writes:
// handlers only ever name the controls of their own window.
std::string QtControls::text(std::string_view control) {
  if (control == window_.layout().name) return title_.text();
  EditBox* box = editBoxOf(window_, control);
  return box == nullptr ? std::string() : box->gbkText();
}

void QtControls::setText(std::string_view control, std::string_view gbk) {
  if (control == window_.layout().name) {
    title_.set(gbk);  // no event
    return;
  }
  if (EditBox* box = editBoxOf(window_, control)) box->writeGbk(gbk);
}

bool QtControls::isChecked(std::string_view control) {
  auto* button = qobject_cast<QAbstractButton*>(window_.widget(control));
  return button != nullptr && button->isCheckable() && button->isChecked();
}

bool QtControls::appendToEnd(std::string_view control, std::string_view gbk) {
  EditBox* box = editBoxOf(window_, control);
  if (box == nullptr) return true;
  // The text goes in whole or throws before the box changes.
  try {
    box->appendGbk(gbk);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace quenzar::qt
