#pragma once
// Typed text to a double.

#include <string_view>

namespace quenzar {

// Full-width GBK digits, signs, point and letters count as their ASCII forms;
// leading white space is skipped; the longest number prefix is read
// ([+-] digits [. digits] [eEdD [+-] digits]) and the rest ignored. No number
// gives +0. The result is the nearest double, a tie going toward zero; at
// most 24 significant digits take part. Pure: no state, no errors.
double parseNumber(std::string_view gbkText);

// What parseNumber reads from a text in which full-width forms play no
// part (the ASCII of a command line, say): the value, and whether the
// number is the whole text.
struct NumberReading {
  double value = 0.0;
  // The text is one number and nothing else: no white space or other
  // character before or after it, and an exponent letter only with its
  // digits. A text without a number is not one.
  bool wholeText = false;
};

// The number at the start of the text after its white space, as
// parseNumber reads one: parseNumber(text) is readNumber of the text with
// its full-width forms made ASCII.
NumberReading readNumber(std::string_view text);

}  // namespace quenzar
