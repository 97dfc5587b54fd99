// One character at a time through iconv; the callers keep what they need.

#include <iconv.h>

#include "answers/gbk_text.h"

namespace quenzar::answers {
namespace {

// Whole input or nothing; the converter is opened once per direction.
std::string convert(iconv_t converter, std::string_view in) {
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  iconv(converter, nullptr, nullptr, nullptr, nullptr);  // back to the initial state
  std::string input(in);
  char out[16];
  char* inPtr = input.data();
  char* outPtr = out;
  std::size_t inLeft = input.size();
  std::size_t outLeft = sizeof out;
  if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) {
    return {};
  }
  return std::string(out, sizeof out - outLeft);
}

}  // namespace

// glibc's CP936 is the Windows code page, with the euro sign at 0x80.
std::string convertGbkCharacter(std::string_view gbkCharacter) {
  static const iconv_t toUtf8 = iconv_open("UTF-8", "CP936");
  return convert(toUtf8, gbkCharacter);
}

std::string convertUtf8Character(std::string_view utf8Character) {
  static const iconv_t toGbk = iconv_open("CP936", "UTF-8");
  return convert(toGbk, utf8Character);
}

}  // namespace quenzar::answers
