/*
 * Reads an interval as microseconds: trailing spaces go, the first suffix in kUnits that ends the
 * text is cut off, and the rest is read by optionNumber and scaled by that unit.
 */
#include "cli/interval_text.h"

#include "arithmetic/extended_precision.h"
#include "cli/number_text.h"

namespace quenzar::cli {
namespace {

struct Unit {
  std::string_view suffix;
  double microseconds;
};

// Longer suffixes first: "ms" and "us" end in "s" too.
constexpr Unit kUnits[] = {{"us", 1.0}, {"\xC2\xB5s", 1.0}, {"\xCE\xBCs", 1.0}, {"ms", 1000.0}, {"s", 1e6}};

}  // namespace

std::optional<double> intervalMicroseconds(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  for (const Unit& unit : kUnits) {
    // A text no longer than the suffix skips that unit, so "ms" alone fails under "s" as the
    // number "m".
    if (text.size() <= unit.suffix.size() || !text.ends_with(unit.suffix)) continue;
    const std::string_view value = text.substr(0, text.size() - unit.suffix.size());
    const std::optional<double> number = optionNumber(value);
    if (!number) return std::nullopt;
    return extended::product(*number, unit.microseconds);
  }
  return std::nullopt;
}

}  // namespace quenzar::cli
