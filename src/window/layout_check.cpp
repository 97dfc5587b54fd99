/*
 * Checks a window layout against the rules listed in its header and returns the first one broken,
 * in words, or an empty string. checkLayout checks the window's own bindings as if the window were
 * of the main window kind, then walks the control list in order, so the message names the earliest
 * control at fault. kindRaises says which kinds may bind which event, reachesWindow follows parent
 * names through findControl, and hasItem compares a drop-down's text with its items.
 */
#include "window/layout_check.h"

#include <set>

namespace quenzar {
namespace {

bool kindRaises(ControlKind kind, ControlEvent event) {
  switch (event) {
    case ControlEvent::created:
      return kind == ControlKind::mainWindow;
    case ControlEvent::clicked:
      return kind == ControlKind::button || kind == ControlKind::radioButton;
    case ControlEvent::textChanged:
      return kind == ControlKind::editBox || kind == ControlKind::dropDown;
  }
  return false;
}

// Stops at the first binding at fault, so each message names one binding; an empty span passes and
// gives the empty string.
std::string checkBindings(std::string_view owner, ControlKind kind,
                          std::span<const EventBinding> bindings) {
  for (const EventBinding& binding : bindings) {
    if (binding.handler == nullptr) {
      return std::string(owner) + ": a binding without a handler procedure";
    }
    if (!kindRaises(kind, binding.event)) {
      return std::string(owner) + ": its kind never raises the event bound to " +
             std::string(binding.handlerName);
    }
  }
  return {};
}

// Whether walking up the parents ends at the window. Parents are known to
// exist here; a ring would never end, so the walk is cut at the list length.
bool reachesWindow(const WindowLayout& layout, const ControlLayout& control) {
  const ControlLayout* current = &control;
  // Trace: a chain c in b in a ends at step 2 on a's empty parent; with a ring of two controls, a
  // in b in a, steps 0 to 2 never meet an empty parent and the loop ends in false.
  for (std::size_t steps = 0; steps <= layout.controls.size(); ++steps) {
    if (current->parent.empty()) return true;
    current = findControl(layout, current->parent);
    if (current == nullptr) return false;
  }
  return false;
}

bool hasItem(const ControlLayout& control) {
  for (const std::string_view item : control.items) {
    if (item == control.text) return true;
  }
  return false;
}

}  // namespace

std::string checkLayout(const WindowLayout& layout) {
  std::string problem =
      checkBindings(layout.name, ControlKind::mainWindow, layout.bindings);
  if (!problem.empty()) return problem;

  // Seeded with the window's name, so a control named like the window fails as a name used twice.
  std::set<std::string_view> names{layout.name};
  for (const ControlLayout& control : layout.controls) {
    const std::string name(control.name);
    if (control.name.empty()) return "a control without a name";
    if (!names.insert(control.name).second) return name + ": name used twice";
    if (control.kind == ControlKind::mainWindow) return name + ": a window inside the window";
    if (!control.parent.empty()) {
      const ControlLayout* parent = findControl(layout, control.parent);
      if (parent == nullptr) return name + ": no parent called " + std::string(control.parent);
      if (control.kind == ControlKind::page) {
        if (parent->kind != ControlKind::pages) return name + ": a page outside a set of pages";
      } else if (parent->kind != ControlKind::groupBox && parent->kind != ControlKind::page) {
        return name + ": parent is neither a group box nor a page";
      }
      if (!reachesWindow(layout, control)) return name + ": its parents form a ring";
    }
    // Pages that have a parent were checked above; this catches a page placed straight on the
    // window.
    if (control.kind == ControlKind::page && control.parent.empty()) return name + ": a page outside a set of pages";
    if (control.kind == ControlKind::dropDown && !hasItem(control)) return name + ": its text is none of its items";
    problem = checkBindings(control.name, control.kind, control.bindings);
    if (!problem.empty()) return problem;
  }
  return {};
}

}  // namespace quenzar
