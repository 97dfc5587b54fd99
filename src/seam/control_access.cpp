/*
 * Keeps the window that handlers act on in one process-wide pointer, and a count of windows
 * attached so far; the text and check helpers forward to whichever window is attached now.
 */
#include "seam/control_access.h"

#include <cassert>

namespace quenzar {
namespace {
Controls* attached = nullptr;
std::uint64_t generation = 0;
}  // namespace

void attachControls(Controls* window) {
  attached = window;
  // Only a new window counts: detaching, or a ControlsInScope swap, leaves the count alone, so a
  // saved path survives.
  if (window != nullptr) ++generation;
}

ControlsInScope::ControlsInScope(Controls* window) : before_(attached) { attached = window; }
ControlsInScope::~ControlsInScope() { attached = before_; }

Controls& controls() {
  assert(attached != nullptr && "a handler ran before the window existed");
  return *attached;
}

std::uint64_t controlsGeneration() { return generation; }

std::string getText(std::string_view control) { return controls().text(control); }
void setText(std::string_view control, std::string_view gbk) { controls().setText(control, gbk); }
bool isChecked(std::string_view control) { return controls().isChecked(control); }

}  // namespace quenzar
