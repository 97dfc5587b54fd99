/*
 * findControl scans the list in order and returns the first entry whose name matches, or nullptr;
 * canTakeFocus admits only edit, code and drop-down boxes, buttons and radio buttons.
 */
#include "window/window_layout.h"

namespace quenzar {

const ControlLayout* findControl(const WindowLayout& layout, std::string_view name) {
  for (const ControlLayout& control : layout.controls) {
    if (control.name == name) return &control;
  }
  return nullptr;
}

bool canTakeFocus(ControlKind kind) {
  return kind == ControlKind::editBox || kind == ControlKind::button ||
         kind == ControlKind::radioButton || kind == ControlKind::dropDown ||
         kind == ControlKind::codeBox;
}

}  // namespace quenzar
