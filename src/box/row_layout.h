#pragma once
// How one line of the box is laid out in rows: every character has the
// width that the front end measures for it in the box's font, and a line
// wider than the box wraps at its right edge, after a space where there is
// one, between any two characters where the text has no spaces (Chinese),
// and inside a word only when the word alone is wider than the box. Spaces
// never wrap a line: they hang past the edge, and the next row starts after
// them. A tab advances to the next multiple of eight spaces.
//
// Drawing, hit-testing and wrapping all take their x positions from here,
// so the caret, the selection and the glyphs stay in step on every front
// end; the front end draws each character where these positions say.

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace quenzar {

// The widths of the characters, as the front end measures them, each
// asked for once per font.
class CharWidths {
 public:
  // Pixel advance of one GBK character (one or two bytes) in the font.
  using Measure = std::function<int(std::string_view gbkCharacter)>;

  CharWidths();
  // A new font: every width is measured again.
  void setMeasure(Measure measure);
  // The advance of the character at x (a tab's depends on where it starts).
  int advance(std::string_view gbkCharacter, int x);

 private:
  int measured(std::string_view gbkCharacter);

  Measure measure_;
  std::vector<std::int16_t> known_;  // by byte, or lead << 8 | trail; -1 not yet
};

// Where each row of a line starts, as offsets into the line's text (without
// its line break); the first is always 0. width is the room for text.
std::vector<std::uint32_t> wrapLine(std::string_view line, int width, CharWidths& widths);

// The x of each character boundary in a row of text, from 0 for its start
// to the width of the whole row at its end: one entry per boundary, with
// the boundaries' offsets into the row beside them.
struct RowPositions {
  std::vector<std::uint32_t> offsets;
  std::vector<int> xs;
};
RowPositions rowPositions(std::string_view row, CharWidths& widths);

}  // namespace quenzar
