#pragma once
// GBK (code page 936) at the toolkit edge: the program's texts are GBK bytes,
// the widgets hold Unicode.
//
// A character that GBK lacks (an emoji, a rare ideograph) is written as "?"
// for each of its UTF-16 units, as the platform's code page 936 conversion
// writes it, so every text that leaves a control is plain GBK.

#include <QString>
#include <string>
#include <string_view>

namespace quenzar::qt {

QString fromGbk(std::string_view bytes);
std::string toGbk(const QString& text);

// Source literals are UTF-8.
inline QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quenzar::qt
