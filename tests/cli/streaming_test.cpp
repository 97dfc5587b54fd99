// A long run as a terminal user and a script see it: memory stays flat, the
// progress line shows only on a terminal, Ctrl+C leaves the -o file as it
// was, and the default encoding follows the locale.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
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

// The sanitizer's quarantine holds freed memory back on purpose; measured
// here is the program's own.
const CliOptions kMeasured{{{"ASAN_OPTIONS", "quarantine_size_mb=0"}}, true};

// About a million lines (every timer value of 3901 crystals), some 56 MB
// of text: held anywhere, it would show many times over the allowance.
TEST(LongRun, KeepsItsMemoryFlatAndShowsNoProgressWhenNotOnATerminal) {
  const CliRun small = runCli({"search", "--start", "24", "--end", "24", "--lower", "0", "--upper", "1e9"}, kMeasured);
  const CliRun large =
      runCli({"search", "--start", "1", "--end", "40", "--step", "0.01", "--lower", "0", "--upper", "1e9"}, kMeasured);
  ASSERT_EQ(0, small.exitCode) << small.err;
  ASSERT_EQ(0, large.exitCode) << large.err;
  EXPECT_LT(large.peakKiB - small.peakKiB, 16 * 1024) << "small " << small.peakKiB << " KiB, large " << large.peakKiB;
  // Long enough for the progress line to appear, were standard error a terminal.
  EXPECT_EQ("", large.err);
}

class Interrupted : public InTempFolder {};

// Columns a UTF-8 text takes on a terminal: a Chinese character two, a
// control character (the carriage return) none.
std::size_t columnsOf(std::string_view utf8) {
  std::size_t columns = 0;
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x80) ++columns;
    if (byte >= 0xE0) columns += 2;
  }
  return columns;
}

// A search whose band no output reaches writes no line for a long time; on
// a terminal of 40 columns its progress line appears, redrawn in place
// within the width, and Ctrl+C then ends the run at once, clears the line
// and says so.
TEST_F(Interrupted, CtrlCEndsTheProgressLineAndLeavesTheFileAsItWas) {
  const fs::path target = folder / "results.txt";
  std::ofstream(target, std::ios::binary) << "old results\r\n";
  int terminal = -1, side = -1;
  winsize size{};
  size.ws_row = 24;
  size.ws_col = 40;
  ASSERT_EQ(0, ::openpty(&terminal, &side, nullptr, nullptr, &size));
  const std::string path = cliPath();
  const pid_t child = ::fork();
  if (child == 0) {
    ::setsid();
    ::dup2(side, STDERR_FILENO);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, STDIN_FILENO);
    ::dup2(null, STDOUT_FILENO);
    ::setenv("ASAN_OPTIONS", "quarantine_size_mb=0", 1);
    ::execl(path.c_str(), path.c_str(), "search", "--start", "1", "--end", "1e6", "--step", "0.0001", "--lower",
            "1e9", "--upper", "2e9", "-o", target.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(side);
  std::string shown;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (shown.find("已找到 0 行") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd wait{terminal, POLLIN, 0};
    if (::poll(&wait, 1, 1000) <= 0) continue;
    char piece[512];
    const ssize_t n = ::read(terminal, piece, sizeof piece);
    if (n <= 0) break;
    shown.append(piece, static_cast<std::size_t>(n));
  }
  EXPECT_NE(std::string::npos, shown.find("晶振")) << shown;
  // The temporary file exists while the run lasts.
  EXPECT_EQ(2, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  ::kill(child, SIGINT);
  int status = 0;
  ::waitpid(child, &status, 0);
  for (char piece[512]; ;) {
    const ssize_t n = ::read(terminal, piece, sizeof piece);
    if (n <= 0) break;
    shown.append(piece, static_cast<std::size_t>(n));
  }
  ::close(terminal);
  ASSERT_TRUE(WIFSIGNALED(status)) << "status " << status;
  EXPECT_EQ(SIGINT, WTERMSIG(status));  // the shell shows 130
  EXPECT_EQ('\n', shown.back()) << "the progress line was left open";
  const std::string cleared = "\r\033[K";
  const std::size_t end = shown.rfind(cleared);
  ASSERT_NE(std::string::npos, end) << shown;
  EXPECT_EQ("quenzar-cli: 运行被中断了，没有写出完整的结果\r\n", shown.substr(end + cleared.size()));
  // Every drawing starts at the line's start and fits in 39 columns.
  for (std::size_t at = 0; at < end;) {
    const std::size_t next = std::min(shown.find('\r', at + 1), end);
    EXPECT_LE(columnsOf(shown.substr(at, next - at)), 39u) << shown.substr(at, next - at);
    at = next;
  }
  EXPECT_EQ("old results\r\n", readFile(target));
  EXPECT_EQ(1, std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// Without --encoding, the terminal's character set decides: GBK in a GBK
// locale (where UTF-8 would show as garbage), UTF-8 everywhere else,
// including the plain C locale that scripts and services often run in.
// Either way with the system's line ends, so that grep and awk read it;
// CR LF only where the window's bytes were asked for.
TEST(DefaultEncoding, FollowsTheLocale) {
  const std::string window = runCli({"band", "--encoding", "gbk"}).out;
  const std::string utf8 = "上限KHz：40.01\n下限KHz：39.99\n";
  ASSERT_EQ(gbk("上限KHz：40.01\r\n下限KHz：39.99\r\n"), window);
  EXPECT_EQ(utf8, runCli({"band"}, {{{"LC_ALL", "C.UTF-8"}}}).out);
  EXPECT_EQ(utf8, runCli({"band"}, {{{"LC_ALL", "C"}}}).out);
  const GbkLocale locale;
  if (locale.folder().empty()) GTEST_SKIP() << "no GBK locale could be made here";
  EXPECT_EQ(gbk(utf8), runCli({"band"}, {{{"LC_ALL", "zh_CN.GBK"}, {"LOCPATH", locale.folder()}}}).out);
}

}  // namespace
}  // namespace quenzar::testing
