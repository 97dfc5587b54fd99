#include "platform/win32/gbk_text.h"

#include <windows.h>

#include <climits>
#include <new>

namespace quenzar {
namespace {

constexpr UINT kGbk = 936;

// Texts beyond INT_MAX units do not cross the API in one call; none of the
// program's texts comes near it.
int lengthFor(std::size_t size) {
  if (size > static_cast<std::size_t>(INT_MAX)) throw std::bad_alloc();
  return static_cast<int>(size);
}

std::wstring toWide(UINT codePage, std::string_view bytes) {
  if (bytes.empty()) return {};
  const int size = lengthFor(bytes.size());
  const int units = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), units);
  return wide;
}

}  // namespace

std::wstring wideFromGbk(std::string_view gbk) { return toWide(kGbk, gbk); }

std::wstring wideFromUtf8(std::string_view utf8) { return toWide(CP_UTF8, utf8); }

std::string gbkFromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = lengthFor(wide.size());
  // Without best fit: a character that has no GBK form becomes "?", never a
  // look-alike ("²" would otherwise leave the box as "2"), as on Linux.
  const int bytes =
      WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, "?", nullptr);
  std::string gbk(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, wide.data(), size, gbk.data(), bytes, "?", nullptr);
  return gbk;
}

}  // namespace quenzar
