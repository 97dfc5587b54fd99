#pragma once
// Control access on the real window: texts cross here between GBK bytes and
// the widgets' Unicode.

#include <string>

#include "qt/title_pacer.h"
#include "seam/control_access.h"

namespace quenzar::qt {

class MainWindow;

class QtControls : public Controls {
 public:
  explicit QtControls(MainWindow& window);

  std::string text(std::string_view control) override;
  void setText(std::string_view control, std::string_view gbk) override;
  bool isChecked(std::string_view control) override;
  bool appendToEnd(std::string_view control, std::string_view gbk) override;

 private:
  MainWindow& window_;
  TitlePacer title_;  // the window's title goes through it
};

}  // namespace quenzar::qt
