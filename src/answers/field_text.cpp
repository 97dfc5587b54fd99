/*
 * Formats the fields shared by result lines: zero-padded hexadecimal and signed percentages.
 */
#include "answers/field_text.h"

#include <cstdio>

#include "text/format_number.h"

namespace quenzar::answers {

std::string hexText(std::uint32_t value, int digits) {
  char text[16];
  // The width is a minimum: 64536 with 2 digits still prints "0xFC18".
  std::snprintf(text, sizeof text, "0x%0*X", digits, value);
  return text;
}

std::string signedPercentText(double percent, int decimals, bool exact) {
  if (exact) return formatFixed(0.0, decimals);
  const std::string text = formatFixed(percent, decimals);
  return text.front() == '-' ? text : "+" + text;
}

}  // namespace quenzar::answers
