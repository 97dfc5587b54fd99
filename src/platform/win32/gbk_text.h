#pragma once
// GBK (code page 936) at the Windows API's edge, for the Windows window and
// for quenzar-cli on Windows: the program's texts are GBK bytes, the API's
// are UTF-16. The conversion names code page 936 itself rather than the
// system's ANSI page, so the window shows the same characters on a Chinese
// and on a Western Windows. A byte sequence or a character that the other
// side lacks becomes "?".

#include <string>
#include <string_view>

namespace quenzar {

std::wstring wideFromGbk(std::string_view gbk);
std::string gbkFromWide(std::wstring_view wide);
// Source literals (the layout's texts) are UTF-8.
std::wstring wideFromUtf8(std::string_view utf8);

inline std::wstring_view asWide(std::u16string_view text) {
  return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}
inline std::u16string_view asUtf16(std::wstring_view text) {
  return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

}  // namespace quenzar
