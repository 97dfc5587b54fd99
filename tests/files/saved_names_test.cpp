// Names a user picks in the save dialog reach the disk exactly as picked and
// come back as the next proposal: through the save handler, the desktop seam
// and real files, for names that GBK holds, that it changes on a round trip
// and that it cannot hold at all.

#include <dirent.h>
#include <gtest/gtest.h>

#include <QString>
#include <QStringEncoder>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qt/gbk_text.h"
#include "qt/qt_desktop.h"
#include "results/save_results.h"
#include "support/fake_controls.h"
#include "support/fake_desktop.h"
#include "support/utf16.h"

namespace quenzar::testing {
using namespace quenzar::qt;
namespace {

namespace fs = std::filesystem;

// The characters that GB18030 writes in two bytes but code page 936 cannot
// write at all, so that the window's GBK edge gives "?" for them (such as
// U+01F9: A8BF in GB18030, which code page 936 reads as U+E7C8). A path
// that went through GBK would lose them.
std::u16string oneWayCharacters() {
  std::u16string found;
  for (char32_t c = 0x80; c < 0x10000; ++c) {
    if (c >= 0xD800 && c < 0xE000) continue;
    const QString one(QChar(static_cast<char16_t>(c)));
    QStringEncoder gb18030("GB18030");
    const QByteArray bytes = gb18030.encode(one);
    if (bytes.size() == 2 && toGbk(one) == "?") found += static_cast<char16_t>(c);
  }
  return found;
}

// The names in a folder as the file system holds them (UTF-8 bytes).
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  DIR* dir = ::opendir(folder.c_str());
  while (dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(dir);
  return names;
}

std::string utf8(const std::u16string& text) {
  return QString::fromStdU16String(text).toStdString();
}

class SavedNamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quenzar-names-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    folder = pattern;
    desktop.realFiles = &files;
    window.texts["编辑框1"] = gbk("晶振频率:24.0000MHz  定时器值:231  输出频率:40.0000KHz\r\n");
  }
  void TearDown() override { fs::remove_all(folder); }

  fs::path folder;
  QtDesktop files;
  FakeControls window;
  FakeDesktop desktop;
};

TEST_F(SavedNamesTest, EveryNameReachesTheDiskAndIsProposedAgain) {
  const std::u16string oneWay = oneWayCharacters();
  EXPECT_EQ(81u, oneWay.size());
  ASSERT_NE(std::u16string::npos, oneWay.find(u'\u01F9'));
  ASSERT_NE(std::u16string::npos, oneWay.find(u'\u3473'));
  ASSERT_NE(std::u16string::npos, oneWay.find(u'\u2E81'));
  // Names of at most 255 bytes: the one-way characters in groups.
  std::vector<std::u16string> names = {u"results.txt", u"找到的晶振频率.txt",
                                       u"\U0001F600 emoji \U0001F4BE.txt",
                                       u"\u01F9\u3473\u2E81.txt"};
  for (std::size_t at = 0; at < oneWay.size(); at += 60) {
    names.push_back(oneWay.substr(at, 60) + u".txt");
  }
  // A path longer than any fixed 260-byte buffer.
  const std::u16string longFolder = utf16(folder.string()) + u"/" + std::u16string(200, u'd');
  fs::create_directory(utf8(longFolder));
  const std::u16string longName = std::u16string(100, u'n') + u".txt";

  std::vector<std::u16string> paths;
  for (const std::u16string& name : names) paths.push_back(utf16(folder.string()) + u"/" + name);
  paths.push_back(longFolder + u"/" + longName);
  ASSERT_GT(utf8(paths.back()).size(), 300u);

  for (const std::u16string& path : paths) {
    SCOPED_TRACE(utf8(path));
    desktop.answers.push_back(ChosenFile{path, "(shown name)"});
    saveResults();
    desktop.answers.push_back(std::nullopt);
    saveResults();  // the next dialog, cancelled
    EXPECT_EQ(path, desktop.requests.back().lastPath);
    std::ifstream in(utf8(path), std::ios::binary);
    EXPECT_EQ(window.texts["编辑框1"],
              std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
  }
  EXPECT_TRUE(desktop.boxes.empty());

  // On disk exactly the names picked, nothing else.
  std::vector<std::string> expected;
  for (const std::u16string& name : names) expected.push_back(utf8(name));
  expected.push_back(std::string(200, 'd'));
  std::vector<std::string> onDisk = namesIn(folder);
  std::sort(expected.begin(), expected.end());
  std::sort(onDisk.begin(), onDisk.end());
  EXPECT_EQ(expected, onDisk);
  EXPECT_EQ(std::vector<std::string>{utf8(longName)}, namesIn(utf8(longFolder)));
}

}  // namespace
}  // namespace quenzar::testing
