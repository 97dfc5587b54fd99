#pragma once
// Fonts that draw the window's Chinese texts on a Windows of any language.
// Every control asks for a face that has the Chinese glyphs, in the GB2312
// character set, so that an English Windows shows what a Chinese one does:
// the layout's own face where it names one, else a Chinese face that every
// Windows since Vista ships. A text that does not fit its box gets a smaller
// size of its face; the box keeps its place and size.

#include <windows.h>

#include <string>
#include <string_view>

namespace quenzar::win32 {

// The controls that the layout leaves to the desktop's default GUI font:
// the first of these faces that the system has; an empty name where it has
// none, which lets the font mapper pick any face with the GB2312 set.
std::wstring chineseGuiFace();

// The pixel height of the default GUI font at 96 dots per inch, as on a
// Chinese desktop (9 points).
inline constexpr int kGuiFontPixels = 12;

struct FontRequest {
  std::wstring face;
  int pixelHeight = 0;  // character (em) height
  bool bold = false;
  bool operator==(const FontRequest&) const = default;
};

// A font of the request in the GB2312 character set; nullptr on failure.
HFONT createChineseFont(const FontRequest& request);

// The height of one line of the font: its cell, ascent and descent together,
// which is what a single-line edit box lays its text out in.
int lineHeightOf(HFONT font);

// The largest character height up to the requested one whose line fits in
// room pixels (at least 1), so that the text fits its box rather than the
// box growing to the text. A face whose line is one em, as a Song face of a
// Chinese desktop has, fits a line of room pixels at room pixels.
int fittingPixelHeight(const FontRequest& request, int room);

}  // namespace quenzar::win32
