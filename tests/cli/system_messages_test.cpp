// What the system does to the output, said in the user's language and
// encoding, and files treated as the shell treats them (Linux).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cli_process.h"
#include "gbk_locale.h"
#include "support/gbk.h"
#include "temp_folder.h"

namespace quenzar::testing {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SystemMessages : public InTempFolder {};

// `band >&-`: the descriptor is not open at all.
TEST_F(SystemMessages, AClosedOutputIsSaidInChinese) {
  CliOptions closed;
  closed.closeOutput = true;
  const CliRun run = runCli({"band"}, closed);
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("quenzar-cli: 写入标准输出时出错：没有打开，或者不能写入\n", run.err);
}

// Another user's file with its write bits set is no read-only file: this
// user may not write it.
TEST_F(SystemMessages, PermissionDeniedIsNotReadOnly) {
  const fs::path target = folder / "theirs.txt";
  std::ofstream(target) << "theirs\n";
  CliOptions other;
  if (::geteuid() == 0) {
    // The superuser may write anything; the program runs as nobody.
    ::chmod(folder.c_str(), 0755);
    ::chmod(target.c_str(), 0644);
    other.userId = 65534;
  } else {
    // The owner may not write, its group may: the bits are not read-only.
    ::chmod(target.c_str(), 0464);
  }
  const CliRun run = runCli({"band", "-o", target.string()}, other);
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ("quenzar-cli: 无法写入 " + target.string() + "：没有写入这个文件的权限\n", run.err);
  EXPECT_EQ("theirs\n", readFile(target));
}

// As the shell's > does: the link stays and the file it names is made.
TEST_F(SystemMessages, ADanglingLinkGetsItsFileMade) {
  fs::create_symlink("made.txt", folder / "link.txt");
  const CliRun run = runCli({"band", "--encoding", "gbk", "-o", (folder / "link.txt").string()});
  ASSERT_EQ(0, run.exitCode) << run.err;
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ(gbk("上限KHz：40.01\r\n下限KHz：39.99\r\n"), readFile(folder / "made.txt"));
}

// A GBK terminal's path comes in as GBK bytes and goes back out as them.
TEST_F(SystemMessages, APathIsShownInTheLocalesEncoding) {
  const GbkLocale locale;
  if (locale.folder().empty()) GTEST_SKIP() << "no GBK locale could be made here";
  const std::string path = folder.string() + "/没有的文件夹/结果.txt";
  const CliRun run = runCli({"band", "-o", gbk(path)}, {{{"LC_ALL", "zh_CN.GBK"}, {"LOCPATH", locale.folder()}}});
  EXPECT_EQ(1, run.exitCode);
  EXPECT_EQ(gbk("quenzar-cli: 无法写入 " + path + "：文件夹不存在\n"), run.err);
  // And a file named so is made under its GBK name.
  const std::string made = folder.string() + "/结果.txt";
  const CliRun written = runCli({"band", "-o", gbk(made)}, {{{"LC_ALL", "zh_CN.GBK"}, {"LOCPATH", locale.folder()}}});
  EXPECT_EQ(0, written.exitCode) << written.err;
  EXPECT_TRUE(fs::exists(fs::path(gbk(made))));
}

}  // namespace
}  // namespace quenzar::testing
