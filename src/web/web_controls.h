#pragma once
// Control access on the page: texts cross here between GBK bytes and the
// page's UTF-16, and every write raises its one text changed.

#include <string>

#include "seam/control_access.h"

namespace quenzar::web {

class WebWindow;

class WebControls : public Controls {
 public:
  explicit WebControls(WebWindow& window) : window_(window) {}

  std::string text(std::string_view control) override;
  void setText(std::string_view control, std::string_view gbk) override;
  bool isChecked(std::string_view control) override;
  bool appendToEnd(std::string_view control, std::string_view gbk) override;

 private:
  WebWindow& window_;
};

}  // namespace quenzar::web
