#pragma once
// A fresh window per test with the program's own handlers and the fake
// desktop: message boxes close themselves, the clock reads from a queue.

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "arithmetic/float_environment.h"
#include "qt/gbk_text.h"
#include "qt/main_window.h"
#include "qt/window_builder.h"
#include "seam/control_access.h"
#include "support/result_text.h"
#include "window/main_window_layout.h"
#include "window_fixture.h"

namespace quenzar::testing {
using namespace quenzar::qt;

class RunWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setFloatingPointState();
    window = buildWindow(mainWindowLayout());
    ASSERT_NE(window, nullptr);
  }

  QLineEdit* lineEdit(std::string_view name) const {
    return qobject_cast<QLineEdit*>(window->widget(name));
  }
  void click(std::string_view button) {
    QTest::mouseClick(window->widget(button), Qt::LeftButton);
  }
  // The results box, cut into its CR LF lines.
  std::vector<std::string> resultLines() const {
    return linesOf(getText("编辑框1"));
  }

  FakeDesktop desktop;
  std::unique_ptr<MainWindow> window;
};

}  // namespace quenzar::testing
