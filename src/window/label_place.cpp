/*
 * Works out where a label is drawn. It starts from the label's layout row and grows it to the size
 * of its text. It then cuts the growth back wherever it would cover a sibling that the row itself
 * did not touch. Finally it caps the right edge at the parent's right.
 */
#include "window/label_place.h"

#include <algorithm>

namespace quenzar {

bool overlaps(const PixelRect& a, const PixelRect& b) {
  // The rectangles are half-open, so two that only share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

PixelRect labelPlace(const WindowLayout& layout, const ControlLayout& label, int textWidth,
                     int textHeight, const std::function<PixelRect(const ControlLayout&)>& rowOf,
                     int parentRight) {
  const PixelRect row = rowOf(label);
  PixelRect place = row;
  const int height = row.bottom - row.top;
  if (textHeight > height) {
    // A tall text is centred on the row. For a row 20 high and a text 24 high, the top moves up 2
    // and the bottom ends 2 below the row.
    place.top -= (textHeight - height) / 2;
    place.bottom = place.top + textHeight;
  }
  place.right = std::max(row.right, row.left + textWidth);
  for (const ControlLayout& other : layout.controls) {
    if (&other == &label || other.parent != label.parent || other.kind == ControlKind::fileDialog) {
      continue;
    }
    const PixelRect neighbour = rowOf(other);
    // A neighbour that the row itself touches is the layout's own doing.
    if (!overlaps(place, neighbour) || overlaps(row, neighbour)) continue;
    // A neighbour on the right clips the right edge, one below clips the bottom, and one above
    // moves the top down. Each of these cuts only shrinks place.
    if (neighbour.left >= row.right) {
      place.right = neighbour.left;
    } else if (neighbour.top >= row.bottom) {
      place.bottom = neighbour.top;
    } else if (neighbour.bottom <= row.top) {
      place.top = neighbour.bottom;
    }
  }
  place.right = std::min(place.right, parentRight);
  return place;
}

}  // namespace quenzar
