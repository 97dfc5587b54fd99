#pragma once
// A fresh main window per test, built from the program's own layout with
// bound handlers that only record that they ran, and the fake desktop that
// records boxes instead of showing them.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "qt/edit_box.h"
#include "qt/gbk_text.h"
#include "qt/main_window.h"
#include "qt/multi_line_edit.h"
#include "qt/window_builder.h"
#include "seam/control_names.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "support/handler_log.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {
using namespace quenzar::qt;

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    handlerLog().clear();
    window = buildWindow(mainWindowLayout(), recordHandler);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    handlerLog().clear();
  }

  QWidget* control(std::string_view name) const {
    QWidget* found = window->widget(name);
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  QLineEdit* lineEdit(std::string_view name) const {
    return qobject_cast<QLineEdit*>(control(name));
  }
  MultiLineEdit* resultsBox() const { return qobject_cast<MultiLineEdit*>(control("编辑框1")); }
  QAbstractButton* button(std::string_view name) const {
    return qobject_cast<QAbstractButton*>(control(name));
  }
  static std::string focusedName() {
    QWidget* focused = QApplication::focusWidget();
    return focused == nullptr ? "(none)" : focused->objectName().toStdString();
  }
  FakeDesktop desktop;
  std::unique_ptr<MainWindow> window;
};

}  // namespace quenzar::testing
