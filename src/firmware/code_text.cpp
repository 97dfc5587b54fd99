/*
 * Formats the bytes and indented statement lines that generated code is built from, each byte
 * masked to its low 8 bits first.
 */
#include "firmware/code_text.h"

#include <cstdio>

namespace quenzar::firmware {

std::string cByte(std::uint32_t value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFFu);
  return text;
}

std::string assemblerByte(std::uint32_t value, CodeDialect dialect) {
  value &= 0xFFu;
  if (dialect == CodeDialect::sdcc) return cByte(value);
  char text[8];
  // A51 reads a leading letter as a name, so values from A0 up get a 0 in front: 0xA5 gives 0A5H,
  // while 0x3C gives 3CH.
  std::snprintf(text, sizeof text, value >= 0xA0u ? "0%02XH" : "%02XH", value);
  return text;
}

std::string codeLine(std::string_view statement, std::string_view comment) {
  std::string out = "    " + std::string(statement);
  if (!comment.empty()) {
    if (out.size() < 34) out += std::string(34 - out.size(), ' ');
    out += " /* " + std::string(comment) + " */";
  }
  return out + "\n";
}

}  // namespace quenzar::firmware
