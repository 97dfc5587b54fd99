/*
 * Builds the list of controls that Tab visits and steps through it. tabOrderList collects the
 * focusable controls by walking the layout from back to front, then stable-sorts them by tabOrder,
 * so controls with equal keys keep that reversed order. nextInTabOrder and nextRadioButton both
 * take this list and find the current control by its name through indexOf.
 */
#include "window/keyboard_order.h"

#include <algorithm>

namespace quenzar {
namespace {

// Gives the position of the first control named name, or -1 when no control has that name. If two
// controls share a name, the earlier one wins.
std::ptrdiff_t indexOf(const std::vector<const ControlLayout*>& list, std::string_view name) {
  auto found = std::find_if(list.begin(), list.end(),
                            [name](const ControlLayout* c) { return c->name == name; });
  return found == list.end() ? -1 : found - list.begin();
}

}  // namespace

std::vector<const ControlLayout*> tabOrderList(const WindowLayout& layout) {
  std::vector<const ControlLayout*> list;
  // The walk runs backwards so that the stable sort leaves controls with equal keys in last-first
  // order.
  for (auto it = layout.controls.rbegin(); it != layout.controls.rend(); ++it) {
    if (it->visible && !it->disabled && it->tabStop && canTakeFocus(it->kind)) {
      list.push_back(&*it);
    }
  }
  std::stable_sort(list.begin(), list.end(), [](const ControlLayout* a, const ControlLayout* b) {
    return a->tabOrder < b->tabOrder;
  });
  return list;
}

const ControlLayout* nextInTabOrder(const std::vector<const ControlLayout*>& list,
                                    std::string_view current, bool forward) {
  if (list.empty()) return nullptr;
  const std::ptrdiff_t size = static_cast<std::ptrdiff_t>(list.size());
  const std::ptrdiff_t at = indexOf(list, current);
  // From outside the list, Tab starts at the first and Shift+Tab at the last.
  if (at < 0) return forward ? list.front() : list.back();
  // Adding size - 1 instead of subtracting 1 keeps the operand non-negative. For a size of 4,
  // forward from 3 gives (3+1)%4=0, and backward from 0 gives (0+3)%4=3.
  return list[static_cast<std::size_t>((at + (forward ? 1 : size - 1)) % size)];
}

const ControlLayout* nextRadioButton(const std::vector<const ControlLayout*>& list,
                                     std::string_view current, bool forward) {
  const std::ptrdiff_t at = indexOf(list, current);
  if (at < 0 || list[static_cast<std::size_t>(at)]->kind != ControlKind::radioButton) {
    return nullptr;
  }
  const ControlLayout* self = list[static_cast<std::size_t>(at)];
  // The group keeps the list's order, so the arrow keys follow the Tab order. Current is always in
  // the group, so the outside-the-list branch is never taken here.
  std::vector<const ControlLayout*> group;
  std::copy_if(list.begin(), list.end(), std::back_inserter(group),
               [self](const ControlLayout* c) {
                 return c->kind == ControlKind::radioButton && c->parent == self->parent;
               });
  return nextInTabOrder(group, current, forward);
}

}  // namespace quenzar
