// The answers' conversion of one character, in the page: through the
// page's own code page 936 table, since this C library converts no Chinese
// code page (answers/gbk_text.h says what each must give).

#include "answers/gbk_text.h"
#include "web/gbk_text.h"

namespace quenzar::answers {
namespace {

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

// GBK lies in the basic plane: one UTF-16 unit, at most 3 bytes of UTF-8.
std::string convertGbkCharacter(std::string_view gbkCharacter) {
  const std::u16string text = web::fromGbk(gbkCharacter);
  if (text.size() != 1 || (text[0] >= 0xD800 && text[0] < 0xE000)) return {};
  std::string utf8;
  appendUtf8(utf8, text[0]);
  return utf8;
}

// The table writes "?" for a character it lacks; that is no form of it.
std::string convertUtf8Character(std::string_view utf8Character) {
  std::string gbk = web::toGbk(web::fromUtf8(utf8Character));
  if (gbk == "?" && utf8Character != "?") return {};
  return gbk;
}

}  // namespace quenzar::answers
