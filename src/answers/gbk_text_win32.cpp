// One character at a time through the system's code pages.

#include <windows.h>

#include "answers/gbk_text.h"

namespace quenzar::answers {
namespace {

constexpr UINT kGbk = 936;

// The UTF-16 of a short text, or nothing when it is not entirely valid.
std::wstring wide(UINT codePage, std::string_view text) {
  wchar_t units[8];
  const int n = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()),
                                    units, 8);
  return n > 0 ? std::wstring(units, static_cast<std::size_t>(n)) : std::wstring();
}

}  // namespace

std::string convertGbkCharacter(std::string_view gbkCharacter) {
  const std::wstring units = wide(kGbk, gbkCharacter);
  if (units.empty()) return {};
  char out[16];
  const int n = WideCharToMultiByte(CP_UTF8, 0, units.data(), static_cast<int>(units.size()), out, sizeof out,
                                    nullptr, nullptr);
  return std::string(out, n > 0 ? static_cast<std::size_t>(n) : 0);
}

// Code page 936 without the best-fit mappings that would quietly turn a
// character into a different one.
std::string convertUtf8Character(std::string_view utf8Character) {
  const std::wstring units = wide(CP_UTF8, utf8Character);
  if (units.empty()) return {};
  char out[16];
  BOOL lost = FALSE;
  const int n = WideCharToMultiByte(kGbk, WC_NO_BEST_FIT_CHARS, units.data(), static_cast<int>(units.size()), out,
                                    sizeof out, nullptr, &lost);
  if (n <= 0 || lost) return {};
  return std::string(out, static_cast<std::size_t>(n));
}

}  // namespace quenzar::answers
