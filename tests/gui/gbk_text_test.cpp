// GBK at the widget edge: exact bytes both ways, and "?" for what GBK lacks.

#include <gtest/gtest.h>

#include "qt/gbk_text.h"

namespace quenzar {
using namespace quenzar::qt;
namespace {

struct Encoding {
  const char* what;
  const char* utf8;
  std::string gbk;
};
void PrintTo(const Encoding& row, std::ostream* out) { *out << row.what; }

class GbkTest : public ::testing::TestWithParam<Encoding> {};

TEST_P(GbkTest, EncodesAndDecodesExactly) {
  const QString text = QString::fromUtf8(GetParam().utf8);
  EXPECT_EQ(toGbk(text), GetParam().gbk);
  EXPECT_EQ(fromGbk(GetParam().gbk), text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GbkTest,
    ::testing::Values(
        Encoding{"ascii", "KHz 0.025\r\n", "KHz 0.025\r\n"},
        Encoding{"chinese", "晶振频率:", "\xBE\xA7\xD5\xF1\xC6\xB5\xC2\xCA:"},
        Encoding{"full_width_and_plus_minus", "±%：", "\xA1\xC0%\xA3\xBA"},
        Encoding{"euro_is_one_byte", "€", "\x80"},
        Encoding{"empty", "", ""}),
    [](const auto& info) { return std::string(info.param.what); });

// Without a GBK form a character becomes "?" for each of its UTF-16 units,
// as code page 936 writes it; what comes back is that "?".
struct Unmapped {
  const char* what;
  const char* utf8;
  const char* gbk;
};
void PrintTo(const Unmapped& row, std::ostream* out) { *out << row.what; }

class UnmappedTest : public ::testing::TestWithParam<Unmapped> {};

TEST_P(UnmappedTest, BecomesQuestionMarks) {
  const std::string bytes = toGbk(QString::fromUtf8(GetParam().utf8));
  EXPECT_EQ(bytes, GetParam().gbk);
  EXPECT_EQ(toGbk(fromGbk(bytes)), bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnmappedTest,
    ::testing::Values(
        Unmapped{"emoji", "😀", "??"},
        Unmapped{"emoji_between_euro_and_chinese", "€😀吴", "\x80??\xCE\xE2"},
        Unmapped{"korean", "한", "?"}),
    [](const auto& info) { return std::string(info.param.what); });

// The converters are kept between calls: nothing may carry over from one
// call into the next, neither half a character nor an error mark.
TEST(GbkText, EachCallStandsAlone) {
  fromGbk("\xCE");  // a lead byte whose trail byte never comes
  EXPECT_EQ(QString("A"), fromGbk("A"));
  // A high surrogate whose low half never comes.
  EXPECT_EQ("A?", toGbk(QString("A") + QChar(0xD83D)));
  EXPECT_EQ("A", toGbk(QString("A")));
  toGbk(QString::fromUtf8("😀"));  // an error in the GBK encoder
  EXPECT_EQ("\x80", toGbk(QString::fromUtf8("€")));
}

}  // namespace
}  // namespace quenzar
