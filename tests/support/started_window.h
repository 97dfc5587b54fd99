#pragma once
// Test helper: the fakes as start-up leaves the window: the floating-point
// state set, every control's text and check from the layout, then the
// window-created handler run.

#include <string>

#include "arithmetic/float_environment.h"
#include "handlers/window_created.h"
#include "support/fake_controls.h"
#include "support/gbk.h"
#include "window/main_window_layout.h"

namespace quenzar::testing {

inline void startWindow(FakeControls& controls) {
  setFloatingPointState();
  for (const ControlLayout& control : mainWindowLayout().controls) {
    controls.texts[std::string(control.name)] = gbk(control.text);
    controls.checked[std::string(control.name)] = control.checked;
  }
  onWindowCreated();
}

}  // namespace quenzar::testing
