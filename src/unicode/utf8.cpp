#include "unicode/utf8.h"

namespace quenzar::utf8 {

Character firstCharacter(std::string_view text) {
  if (text.empty()) return {};
  const auto first = static_cast<unsigned char>(text[0]);
  const std::size_t length = sequenceLength(first);
  if (length == 0 || length > text.size()) return {};
  // The first byte's own bits: all 7 of a single byte, then 5, 4 or 3.
  char32_t code = length == 1 ? first : first & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto byte = static_cast<unsigned char>(text[k]);
    if (!isContinuation(byte)) return {};
    code = code << 6 | (byte & 0x3F);
  }
  return {length, code};
}

}  // namespace quenzar::utf8
