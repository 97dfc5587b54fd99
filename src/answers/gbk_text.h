#pragma once
// GBK (code page 936) for the program's own texts, which quenzar-cli
// writes and the tool window shows: the program's GBK texts and UTF-8,
// without a toolkit: the C library's iconv on Linux, the system's code page
// 936 on Windows, the page's own table in the page (web/answers_gbk.cpp).

#include <string>
#include <string_view>

namespace quenzar::answers {

// A character without a GBK form becomes "?" for each of its UTF-16 units,
// as code page 936 writes it, so the result is always plain GBK; so does a
// byte that is not part of a UTF-8 character.
std::string gbkFromUtf8(std::string_view utf8);

// Appends the UTF-8 form of a GBK text to out. Runs of ASCII are copied;
// each double-byte character is converted once and then taken from a table,
// since result lines repeat the same few characters millions of times. A
// byte sequence that is no GBK character becomes U+FFFD.
void appendUtf8FromGbk(std::string& out, std::string_view gbk);
std::string utf8FromGbk(std::string_view gbk);

// The platform's conversion of one character, for the table above and for
// gbkFromUtf8: the UTF-8 of a GBK character (empty when it is none), and
// the GBK of one UTF-8 character (empty when GBK has no form for it).
std::string convertGbkCharacter(std::string_view gbkCharacter);
std::string convertUtf8Character(std::string_view utf8Character);

}  // namespace quenzar::answers
