#pragma once
// Texts appended to a buffer in one step: the buffer grows once and each
// piece is copied, which for the many short pieces of a CSV or JSON record
// costs far less than growing it piece by piece.

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace quenzar::cli {

// n bytes from from to to, without a call: record pieces are mostly a few
// bytes long, where the C library's copy costs more to call than to run.
// Copies of a fixed size become plain moves; the two of each size overlap
// for lengths between the sizes.
inline void copyBytes(char* to, const char* from, std::size_t n) {
  if (n >= 16) {
    for (; n > 16; n -= 16, to += 16, from += 16) std::memcpy(to, from, 16);
    std::memcpy(to + n - 16, from + n - 16, 16);
  } else if (n >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + n - 8, from + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + n - 4, from + n - 4, 4);
  } else if (n >= 2) {
    std::memcpy(to, from, 2);
    std::memcpy(to + n - 2, from + n - 2, 2);
  } else if (n == 1) {
    *to = *from;
  }
}

inline void appendPieces(std::string& out, std::initializer_list<std::string_view> pieces) {
  std::size_t total = 0;
  for (const std::string_view piece : pieces) total += piece.size();
  const std::size_t at = out.size();
  out.resize(at + total);
  char* to = out.data() + at;
  for (const std::string_view piece : pieces) {
    copyBytes(to, piece.data(), piece.size());
    to += piece.size();
  }
}

}  // namespace quenzar::cli
