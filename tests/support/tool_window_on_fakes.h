#pragma once
// Test helper: the tool window on the fakes of the two interfaces. Its
// boxes and lists start with the layout's texts and its created event has
// run, so every page shows the answer to its initial inputs; enter() is a
// user's edit of an input (or choice of an item), which raises the
// control's text changed as the window would.

#include <stdexcept>
#include <string>
#include <string_view>

#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/gbk.h"
#include "window/tool_window_layout.h"

namespace quenzar::testing {

class ToolWindowOnFakes {
 public:
  ToolWindowOnFakes() {
    for (const ControlLayout& c : toolWindowLayout().controls) {
      if (c.kind == ControlKind::editBox || c.kind == ControlKind::dropDown) {
        controls.texts[std::string(c.name)] = gbk(c.text);
      }
    }
    raise(toolWindowLayout().bindings, ControlEvent::created);
  }

  // utf8: the box's new text, or the item chosen in a list.
  void enter(std::string_view control, std::string_view utf8) {
    controls.texts[std::string(control)] = gbk(utf8);
    raise(layoutOf(control).bindings, ControlEvent::textChanged);
  }
  void click(std::string_view control) { raise(layoutOf(control).bindings, ControlEvent::clicked); }
  // GBK, as the box shows it.
  std::string text(std::string_view control) { return controls.texts[std::string(control)]; }

  FakeControls controls;
  FakeDesktop desktop;

 private:
  static const ControlLayout& layoutOf(std::string_view control) {
    const ControlLayout* found = findControl(toolWindowLayout(), control);
    if (found == nullptr) throw std::invalid_argument("no control " + std::string(control));
    return *found;
  }
  static void raise(std::span<const EventBinding> bindings, ControlEvent event) {
    for (const EventBinding& b : bindings) {
      if (b.event == event) b.handler();
    }
  }
};

}  // namespace quenzar::testing
