/*
 * Measures characters through a cache kept per font, and lays out lines. wrapLine walks a line's
 * characters, remembering the last place a row may end, and starts a new row when a non-space
 * character would cross the width. rowPositions gives the x of each boundary in one row. Tab
 * advances depend on the x reached, so x is always counted from the row's own start.
 */
#include "box/row_layout.h"

#include <algorithm>
#include <utility>

#include "box/gbk_chars.h"

namespace quenzar {
namespace {

constexpr int kTabSpaces = 8;

bool isSpace(std::string_view character) { return character == " " || character == "\t"; }

// Chinese text has no spaces: a row may end before or after any of its
// characters.
bool breaksAround(std::string_view character) {
  return static_cast<unsigned char>(character.front()) >= 0x80;
}

}  // namespace

// 65536 slots hold every one-byte key and every lead << 8 | trail key.
CharWidths::CharWidths() : known_(65536, -1) {}

void CharWidths::setMeasure(Measure measure) {
  measure_ = std::move(measure);
  std::fill(known_.begin(), known_.end(), std::int16_t{-1});
}

int CharWidths::measured(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  const std::size_t key =
      character.size() == 1 ? first : (std::size_t{first} << 8 | static_cast<unsigned char>(character[1]));
  std::int16_t& known = known_[key];
  // Clamped to fit int16_t, which keeps -1 free for "not yet"; with no measure set every width is
  // 0.
  if (known < 0) known = static_cast<std::int16_t>(std::clamp(measure_ ? measure_(character) : 0, 0, 32767));
  return known;
}

int CharWidths::advance(std::string_view character, int x) {
  if (character != "\t") return measured(character);
  // At least 1, so the modulo never divides by zero. With a space 5 wide, stop is 40, and a tab at
  // x 13 advances 27.
  const int stop = std::max(1, kTabSpaces * measured(" "));
  return stop - x % stop;
}

std::vector<std::uint32_t> wrapLine(std::string_view line, int width, CharWidths& widths) {
  std::vector<std::uint32_t> rows{0};
  const gbk::Bytes text{line};
  std::uint32_t rowStart = 0;
  std::uint32_t lastBreak = 0;  // where the row may end; rowStart: nowhere yet
  int x = 0;
  for (std::uint32_t at = 0; at < line.size();) {
    const std::uint32_t length = gbk::charLength(text, at, false);
    const std::string_view character = line.substr(at, length);
    if (breaksAround(character) && at > rowStart) lastBreak = at;
    const int advance = widths.advance(character, x);
    // at > rowStart keeps at least one character on each row, so a character wider than the box
    // still moves the loop on.
    if (!isSpace(character) && x + advance > width && at > rowStart) {
      // Width 10, every character 4 wide, "ab cd": the space hangs to x 12, and c (at 3) starts
      // row 3.
      rowStart = lastBreak > rowStart ? lastBreak : at;
      rows.push_back(rowStart);
      lastBreak = rowStart;
      x = 0;
      // The characters carried over are measured again from x 0, because tab advances depend on
      // where they start.
      for (std::uint32_t i = rowStart; i < at;) {
        const std::uint32_t n = gbk::charLength(text, i, false);
        x += widths.advance(line.substr(i, n), x);
        i += n;
      }
      continue;  // the same character again, on the new row
    }
    x += advance;
    at += length;
    if (isSpace(character) || breaksAround(character)) lastBreak = at;
  }
  return rows;
}

RowPositions rowPositions(std::string_view row, CharWidths& widths) {
  RowPositions positions;
  positions.offsets.reserve(row.size() + 1);
  positions.xs.reserve(row.size() + 1);
  const gbk::Bytes text{row};
  int x = 0;
  std::uint32_t at = 0;
  while (true) {
    positions.offsets.push_back(at);
    positions.xs.push_back(x);
    if (at >= row.size()) break;
    const std::uint32_t length = gbk::charLength(text, at, false);
    x += widths.advance(row.substr(at, length), x);
    at += length;
  }
  return positions;
}

}  // namespace quenzar
