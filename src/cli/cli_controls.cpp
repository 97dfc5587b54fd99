/*
 * Backs the window's Controls interface with two maps filled from the layout, so the window's own
 * handlers run unchanged. Reads come from the maps, setText and checkRadio update them, and
 * setText and click dispatch the layout's bindings. Result lines and the title skip the maps and
 * go to the observer set with observe.
 */
#include "cli/cli_controls.h"

#include "cli/gbk_text.h"
#include "seam/control_names.h"

namespace quenzar::cli {

// Attaching comes before the created event, so the handlers it runs already reach this object.
// texts_ gets entries only for layout controls and the window's name, and setText changes no other
// name.
CliControls::CliControls(const WindowLayout& layout) : layout_(layout) {
  // The layout's texts are UTF-8; controls hold GBK.
  for (const ControlLayout& control : layout.controls) {
    texts_.emplace(std::string(control.name), gbkFromUtf8(control.text));
    checked_.emplace(std::string(control.name), control.checked);
  }
  texts_.emplace(std::string(layout.name), gbkFromUtf8(layout.title));
  attachControls(this);
  dispatcher_.dispatchEvent(layout.bindings, ControlEvent::created);
}

CliControls::~CliControls() { attachControls(nullptr); }

std::string CliControls::text(std::string_view control) {
  const auto found = texts_.find(control);
  return found != texts_.end() ? found->second : std::string();
}

void CliControls::setText(std::string_view control, std::string_view gbk) {
  // The title goes to the observer and is not stored, so text of the window keeps returning the
  // layout's title.
  if (control == kMainWindow) {
    if (observer_ != nullptr) observer_->title(gbk);
    return;
  }
  if (control == control::kResults) return;  // the results box keeps nothing
  const auto found = texts_.find(control);
  if (found == texts_.end()) return;
  found->second = gbk;
  if (const ControlLayout* layout = findControl(layout_, control); layout != nullptr) {
    dispatcher_.dispatchEvent(layout->bindings, ControlEvent::textChanged);
  }
}

bool CliControls::isChecked(std::string_view control) {
  const auto found = checked_.find(control);
  return found != checked_.end() && found->second;
}

bool CliControls::appendToEnd(std::string_view control, std::string_view gbk) {
  if (control != control::kResults || observer_ == nullptr) return false;
  return observer_->resultLine(gbk);
}

// Unchecks every other radio button with the chosen one's parent. An unknown name changes nothing,
// and unlike setText no event is dispatched.
void CliControls::checkRadio(std::string_view radioButton) {
  const ControlLayout* chosen = findControl(layout_, radioButton);
  if (chosen == nullptr) return;
  for (const ControlLayout& control : layout_.controls) {
    if (control.kind == ControlKind::radioButton && control.parent == chosen->parent) {
      checked_[std::string(control.name)] = control.name == radioButton;
    }
  }
}

void CliControls::click(std::string_view button) {
  if (const ControlLayout* layout = findControl(layout_, button); layout != nullptr) {
    dispatcher_.dispatchEvent(layout->bindings, ControlEvent::clicked);
  }
}

}  // namespace quenzar::cli
