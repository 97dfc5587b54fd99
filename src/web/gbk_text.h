#pragma once
// GBK (code page 936) at the page's edge: the program's texts are GBK
// bytes, the page holds UTF-16. Every code the desktop programs read comes
// back as the same bytes.
//
// A character that GBK lacks (an emoji, a rare ideograph) is written as "?"
// for each of its UTF-16 units, as code page 936 writes it, so every text
// that leaves a control is plain GBK.

#include <string>
#include <string_view>

namespace quenzar::web {

std::u16string fromGbk(std::string_view bytes);
// Appends the characters of bytes to out; a lead byte at the very end is
// left for the bytes that follow. Returns the bytes read: all of them, or
// all but that lead byte.
std::size_t appendFromGbk(std::string_view bytes, std::u16string& out);
std::string toGbk(std::u16string_view text);

// Source literals are UTF-8; the page's fixed texts go through this. A
// byte that starts no whole character becomes U+FFFD.
std::u16string fromUtf8(std::string_view text);

}  // namespace quenzar::web
