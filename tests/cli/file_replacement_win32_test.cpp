// The Windows file replacement, streamed: the old file stays whole until
// the commit, an abandon leaves it as it was, and no temporary file stays.

#include <windows.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/win32/replace_file.h"

namespace quenzar {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FileReplacementWin32, StreamedBytesReplaceTheFileOnlyWhenCommitted) {
  const fs::path folder = fs::temp_directory_path() / "quenzar-replace-streamed";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path target = folder / "results.txt";
  std::ofstream(target, std::ios::binary) << "old\r\n";
  for (const bool committed : {false, true}) {
    FileReplacement file;
    ASSERT_TRUE(file.begin(target.wstring())) << file.reason();
    EXPECT_FALSE(file.temporaryPath().empty());
    ASSERT_TRUE(file.write("line 1\r\n"));
    ASSERT_TRUE(file.write("line 2\r\n"));
    EXPECT_EQ("old\r\n", readFile(target));
    if (committed) {
      ASSERT_TRUE(file.commit()) << file.reason();
      EXPECT_EQ("line 1\r\nline 2\r\n", readFile(target));
    } else {
      file.abandon();
      EXPECT_EQ("old\r\n", readFile(target));
    }
    EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  {
    FileReplacement file;
    ASSERT_TRUE(file.begin((folder / "new.txt").wstring()));
    ASSERT_TRUE(file.write("partial"));
  }  // going out of scope abandons: no new file
  EXPECT_FALSE(fs::exists(folder / "new.txt"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace quenzar
