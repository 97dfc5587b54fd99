#pragma once
// Where a label lies on screen. A label draws one line that is not clipped to
// its layout row, so its window grows to the text, but only into free space:
// the same rule on every front end, each measuring the text in its own font.

#include <functional>

#include "window/window_layout.h"

namespace quenzar {

// A rectangle in a parent's client area, right and bottom exclusive.
struct PixelRect {
  int left = 0, top = 0, right = 0, bottom = 0;
};

bool overlaps(const PixelRect& a, const PixelRect& b);

// The label's place: its row (as rowOf gives it, scaled as the front end
// needs), grown to the text's size to the right and around the same centre
// line. Where that would reach another control of the same parent it stops
// short of it: on the right at the neighbour's left edge, below or above at
// its top or bottom edge. It never goes past parentRight, the inner edge of
// its group box's frame (no limit for a label of the main window).
PixelRect labelPlace(const WindowLayout& layout, const ControlLayout& label, int textWidth,
                     int textHeight, const std::function<PixelRect(const ControlLayout&)>& rowOf,
                     int parentRight);

}  // namespace quenzar
