#pragma once
// Control access on the real window: texts cross here between GBK bytes and
// the API's UTF-16.

#include <string>

#include "seam/control_access.h"

namespace quenzar::win32 {

class Win32MainWindow;

class Win32Controls : public Controls {
 public:
  explicit Win32Controls(Win32MainWindow& window) : window_(window) {}

  std::string text(std::string_view control) override;
  void setText(std::string_view control, std::string_view gbk) override;
  bool isChecked(std::string_view control) override;
  bool appendToEnd(std::string_view control, std::string_view gbk) override;

 private:
  Win32MainWindow& window_;
};

}  // namespace quenzar::win32
