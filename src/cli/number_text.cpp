/*
 * Trims spaces at both ends and gives a number only when readNumber used up the whole remaining
 * text.
 */
#include "cli/number_text.h"

#include "text/parse_number.h"

namespace quenzar::cli {

std::optional<double> optionNumber(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  const NumberReading number = readNumber(text);
  if (!number.wholeText) return std::nullopt;
  return number.value;
}

}  // namespace quenzar::cli
