#pragma once
// Test helper: UTF-8 to GBK through the C library's iconv (on Windows,
// which has no iconv, through the system's code page 936), independent of
// the code under test, so expected texts can be written readably.

#ifdef _WIN32
#include <windows.h>
#else
#include <iconv.h>
#endif

#include <stdexcept>
#include <string>
#include <string_view>

namespace quenzar::testing {

#ifdef _WIN32
inline std::string gbk(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int units = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
  if (units == 0) throw std::runtime_error("not UTF-8");
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units);
  BOOL lost = FALSE;
  const int bytes = WideCharToMultiByte(936, 0, wide.data(), units, nullptr, 0, nullptr, &lost);
  std::string out(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(936, 0, wide.data(), units, out.data(), bytes, nullptr, &lost);
  if (lost) throw std::runtime_error("not convertible to GBK");
  return out;
}
#else
inline std::string gbk(std::string_view utf8) {
  iconv_t cd = iconv_open("GBK", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("no GBK converter");
  std::string in(utf8);
  std::string out(in.size() * 2 + 4, '\0');
  char* inPtr = in.data();
  char* outPtr = out.data();
  std::size_t inLeft = in.size();
  std::size_t outLeft = out.size();
  const std::size_t rc = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
  iconv_close(cd);
  if (rc == static_cast<std::size_t>(-1)) throw std::runtime_error("not convertible to GBK");
  out.resize(out.size() - outLeft);
  return out;
}
#endif

}  // namespace quenzar::testing
