#include "win32/window_fonts.h"

#include <array>

namespace quenzar::win32 {
namespace {

// 宋体 (SimSun) is the face of a Chinese desktop's dialogs; 微软雅黑
// (Microsoft YaHei) the interface face of the later ones. Both ship with
// every Windows since Vista whatever its language; each is asked by its
// Chinese and its English name, since the font mapper of a Western Windows
// may know only one of them.
constexpr std::array<std::wstring_view, 4> kGuiFaces{
    L"\u5b8b\u4f53",          // 宋体
    L"SimSun",
    L"\u5fae\u8f6f\u96c5\u9ed1",  // 微软雅黑
    L"Microsoft YaHei",
};

int CALLBACK noteFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;  // one is enough
}

bool hasFace(HDC dc, std::wstring_view face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = GB2312_CHARSET;
  face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
  bool found = false;
  EnumFontFamiliesExW(dc, &wanted, noteFound, reinterpret_cast<LPARAM>(&found), 0);
  return found;
}

}  // namespace

std::wstring chineseGuiFace() {
  const HDC screen = GetDC(nullptr);
  std::wstring chosen;
  for (std::wstring_view face : kGuiFaces) {
    if (hasFace(screen, face)) {
      chosen = face;
      break;
    }
  }
  ReleaseDC(nullptr, screen);
  return chosen;
}

HFONT createChineseFont(const FontRequest& request) {
  LOGFONTW font{};
  font.lfHeight = -request.pixelHeight;  // negative: the character height
  font.lfWeight = request.bold ? FW_BOLD : FW_NORMAL;
  font.lfCharSet = GB2312_CHARSET;
  font.lfOutPrecision = OUT_DEFAULT_PRECIS;
  font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  font.lfQuality = DEFAULT_QUALITY;
  font.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  request.face.copy(font.lfFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

int lineHeightOf(HFONT font) {
  const HDC screen = GetDC(nullptr);
  const HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(screen, &metrics);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return metrics.tmHeight;
}

int fittingPixelHeight(const FontRequest& request, int room) {
  FontRequest trial = request;
  // The line grows with the size, so the first size from the top whose
  // line fits is the largest; a face's line is rarely more than a few
  // pixels over its em, so this takes a handful of steps.
  for (; trial.pixelHeight > 1; --trial.pixelHeight) {
    const HFONT font = createChineseFont(trial);
    if (font == nullptr) break;
    const int line = lineHeightOf(font);
    DeleteObject(font);
    if (line <= room) break;
  }
  return trial.pixelHeight;
}

}  // namespace quenzar::win32
