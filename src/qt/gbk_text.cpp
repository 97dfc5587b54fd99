#include "qt/gbk_text.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <optional>

namespace quenzar::qt {
namespace {

// Qt's converters come from ICU: "GBK" is code page 936, with the euro sign
// at 0x80.
constexpr const char* kGbk = "GBK";

std::string toStd(const QByteArray& bytes) {
  return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

bool isLeadByte(unsigned char b) { return b >= 0x81 && b <= 0xFE; }

// Opening a converter costs more than converting a line, and the runs convert
// a title or a line thousands of times, so each converter is opened once and
// kept. A converter remembers two things between calls: an error mark, and
// the first half of a character cut off at the end of its input. Either one
// would spoil the next call, so a converter that has either is replaced.
// A replacement is built in place: a converter must not be moved, since the
// toolkit's converter keeps pointing at the place it was built.
template <typename Converter>
struct KeptConverter {
  explicit KeptConverter(const char* name) : name(name) { converter.emplace(name); }
  Converter& get() {
    if (spoiled || converter->hasError()) converter.emplace(name);
    spoiled = false;
    return *converter;
  }
  const char* name;
  std::optional<Converter> converter;
  bool spoiled = false;
};

KeptConverter<QStringEncoder>& gbkEncoder() {
  static KeptConverter<QStringEncoder> kept(kGbk);
  return kept;
}
KeptConverter<QStringDecoder>& gbkDecoder() {
  static KeptConverter<QStringDecoder> kept(kGbk);
  return kept;
}

}  // namespace

std::string toGbk(const QString& text) {
  // A lone high surrogate at the end would stay behind in the encoder, so
  // such a text goes the slow way, which never hands it a surrogate.
  const bool endsMidCharacter = !text.isEmpty() && text.back().isHighSurrogate();
  QStringEncoder& gbk = gbkEncoder().get();
  QByteArray whole = gbk.encode(text);
  if (!gbk.hasError() && !endsMidCharacter) return toStd(whole);

  // Some character has no GBK form. As the platform's code page 936
  // conversion does, each UTF-16 unit without one becomes "?", so a
  // character beyond the basic plane (an emoji) becomes "??". What is written
  // stays readable by any GBK reader.
  gbkEncoder().spoiled = true;  // whatever the whole text left in it
  std::string out;
  out.reserve(static_cast<std::size_t>(whole.size()));
  for (const QChar unit : text) {
    if (unit.isSurrogate()) {  // no half of a pair has a GBK form
      out += '?';
      continue;
    }
    QStringEncoder& one = gbkEncoder().get();
    const QByteArray bytes = one.encode(QStringView(&unit, 1));
    out += one.hasError() ? std::string("?") : toStd(bytes);
  }
  return out;
}

QString fromGbk(std::string_view bytes) {
  QString out = gbkDecoder().get().decode(
      QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
  // A lead byte at the very end, whose trail byte never came, stays behind
  // in the decoder.
  std::size_t at = 0;
  bool loneLeadAtEnd = false;
  while (at < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[at]);
    loneLeadAtEnd = isLeadByte(b) && at + 1 == bytes.size();
    at += isLeadByte(b) ? 2 : 1;
  }
  gbkDecoder().spoiled = loneLeadAtEnd;
  return out;
}

}  // namespace quenzar::qt
