// Replacing a results file on disk: the new bytes under the name, and what
// the old file carried (permission bits, owner, extended attributes, other
// names, a link to it) kept the way a user expects.

#include "platform/posix/replace_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace quenzar {
namespace {

namespace fs = std::filesystem;

// The user id that stands for "somebody else" when the tests run as root.
constexpr uid_t kOtherUser = 65534;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

mode_t modeOf(const fs::path& path) {
  struct stat s {};
  EXPECT_EQ(0, ::stat(path.c_str(), &s));
  return s.st_mode & 07777;
}

class ReplaceFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/quenzar-replace-XXXXXX";
    ASSERT_NE(nullptr, ::mkdtemp(pattern));
    folder = pattern;
  }
  void TearDown() override {
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(folder);
  }
  // Everything in the folder, to see that no temporary file was left.
  std::size_t entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  fs::path folder;
};

TEST_F(ReplaceFileTest, ReplacingKeepsPermissionBitsAndLeavesNoTemporaryFile) {
  const fs::path target = folder / "results.txt";
  writeFile(target, "an older and longer text\r\n");
  ASSERT_EQ(0, ::chmod(target.c_str(), 0640));
  const ReplaceOutcome outcome = replaceFile(target, "new\r\n");
  EXPECT_TRUE(outcome.written) << outcome.reason;
  EXPECT_EQ("new\r\n", readFile(target));
  EXPECT_EQ(0640u, modeOf(target));
  EXPECT_EQ(1u, entries());
}

// A long save hears of each piece, by the rename and in place alike, and
// the file holds every byte.
TEST_F(ReplaceFileTest, ProgressComesPieceByPieceToTheWholeCount) {
  std::string bytes(2 * kWritePiece + 12345, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  for (const bool hardLinked : {false, true}) {
    SCOPED_TRACE(hardLinked ? "in place" : "by the rename");
    if (hardLinked) fs::create_hard_link(target, folder / "other-name.txt");
    std::vector<std::uint64_t> heard;
    const ReplaceOutcome outcome = replaceFile(target, bytes, [&](std::uint64_t written, std::uint64_t total) {
      EXPECT_EQ(bytes.size(), total);
      heard.push_back(written);
    });
    EXPECT_TRUE(outcome.written) << outcome.reason;
    EXPECT_EQ((std::vector<std::uint64_t>{kWritePiece, 2 * kWritePiece, bytes.size()}), heard);
    EXPECT_TRUE(readFile(target) == bytes);
    bytes[0] = 'Z';
  }
}

TEST_F(ReplaceFileTest, ANewFileGetsTheUsualPermissionBits) {
  const mode_t mask = ::umask(022);
  const ReplaceOutcome outcome = replaceFile(folder / "new.txt", "x");
  ::umask(mask);
  EXPECT_TRUE(outcome.written) << outcome.reason;
  EXPECT_EQ(0644u, modeOf(folder / "new.txt"));
}

TEST_F(ReplaceFileTest, HardLinkedFileChangesUnderEveryName) {
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  fs::create_hard_link(target, folder / "other-name.txt");
  EXPECT_TRUE(replaceFile(target, "new\r\n").written);
  EXPECT_EQ("new\r\n", readFile(folder / "other-name.txt"));
  EXPECT_EQ(2u, fs::hard_link_count(target));
}

TEST_F(ReplaceFileTest, SymbolicLinkStaysAndItsFileIsReplaced) {
  const fs::path real = folder / "real.txt";
  writeFile(real, "old\r\n");
  fs::create_symlink(real, folder / "link.txt");
  EXPECT_TRUE(replaceFile(folder / "link.txt", "new\r\n").written);
  EXPECT_TRUE(fs::is_symlink(folder / "link.txt"));
  EXPECT_EQ("new\r\n", readFile(real));
  EXPECT_EQ(2u, entries());
}

TEST_F(ReplaceFileTest, ExtendedAttributesAreKept) {
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  if (::setxattr(target.c_str(), "user.note", "kept", 4, 0) != 0) {
    GTEST_SKIP() << "this file system takes no user attributes";
  }
  EXPECT_TRUE(replaceFile(target, "new\r\n").written);
  char value[16] = {};
  EXPECT_EQ(4, ::getxattr(target.c_str(), "user.note", value, sizeof value));
  EXPECT_EQ(std::string("kept"), value);
}

TEST_F(ReplaceFileTest, TheOwnerIsKeptWhenTheSuperuserSavesAnotherUsersFile) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can give a file to somebody else";
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  ASSERT_EQ(0, ::chown(target.c_str(), kOtherUser, kOtherUser));
  EXPECT_TRUE(replaceFile(target, "new\r\n").written);
  struct stat s {};
  ASSERT_EQ(0, ::stat(target.c_str(), &s));
  EXPECT_EQ(kOtherUser, s.st_uid);
  EXPECT_EQ(kOtherUser, s.st_gid);
}

// A folder the saving user may not write, holding a file the user may: the
// file is written in place, its bits kept; a new file there is refused. As
// root the save runs in a child process as another user.
TEST_F(ReplaceFileTest, FolderWithoutWritePermission) {
  const bool asRoot = ::geteuid() == 0;
  const fs::path target = folder / "results.txt";
  writeFile(target, "old results\r\n");
  ASSERT_EQ(0, ::chmod(target.c_str(), 0640));
  if (asRoot) {
    ASSERT_EQ(0, ::chown(target.c_str(), kOtherUser, kOtherUser));
    ASSERT_EQ(0, ::chmod(folder.c_str(), 0755));  // root's folder: others may only read
  } else {
    ASSERT_EQ(0, ::chmod(folder.c_str(), 0555));
  }
  const auto save = [&](const fs::path& path) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (asRoot && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)) ::_exit(3);
      const ReplaceOutcome outcome = replaceFile(path, "new results\r\n");
      if (outcome.written) ::_exit(0);
      ::_exit(outcome.reason == "没有在这个文件夹里写入的权限" ? 1 : 2);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(0, save(target));
  EXPECT_EQ("new results\r\n", readFile(target));
  EXPECT_EQ(0640u, modeOf(target));
  EXPECT_EQ(1, save(folder / "new.txt"));
  EXPECT_EQ(1u, entries());
}

TEST_F(ReplaceFileTest, RefusalsLeaveTheOldFileAndSayWhy) {
  writeFile(folder / "readonly.txt", "old\r\n");
  ASSERT_EQ(0, ::chmod((folder / "readonly.txt").c_str(), 0444));
  fs::create_directory(folder / "a folder");
  const struct {
    fs::path path;
    const char* reason;
  } rows[] = {
      {folder / "readonly.txt", "文件是只读的"},
      {folder / "a folder", "这是一个文件夹，不是文件"},
      {folder / "missing" / "results.txt", "文件夹不存在"},
  };
  for (const auto& row : rows) {
    const ReplaceOutcome outcome = replaceFile(row.path, "new\r\n");
    EXPECT_FALSE(outcome.written) << row.path;
    EXPECT_EQ(row.reason, outcome.reason) << row.path;
  }
  EXPECT_EQ("old\r\n", readFile(folder / "readonly.txt"));
  EXPECT_EQ(2u, entries());
}

// Bytes that arrive piece by piece: the old file stays whole until the
// commit, and an abandon leaves it as it was, with no temporary file.
TEST_F(ReplaceFileTest, StreamedBytesReplaceTheFileOnlyWhenCommitted) {
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  ASSERT_EQ(0, ::chmod(target.c_str(), 0640));
  for (const bool committed : {false, true}) {
    FileReplacement file;
    ASSERT_TRUE(file.begin(target)) << file.reason();
    EXPECT_TRUE(fs::exists(file.temporaryPath()));
    ASSERT_TRUE(file.write("line 1\r\n"));
    ASSERT_TRUE(file.write("line 2\r\n"));
    EXPECT_EQ("old\r\n", readFile(target));
    if (committed) {
      ASSERT_TRUE(file.commit()) << file.reason();
      EXPECT_EQ("line 1\r\nline 2\r\n", readFile(target));
      EXPECT_EQ(0640u, modeOf(target));
    } else {
      file.abandon();
      EXPECT_EQ("old\r\n", readFile(target));
    }
    EXPECT_TRUE(file.temporaryPath().empty());
    EXPECT_EQ(1u, entries());
  }
}

TEST_F(ReplaceFileTest, AnAbandonedNewFileIsNotCreated) {
  {
    FileReplacement file;
    ASSERT_TRUE(file.begin(folder / "new.txt"));
    ASSERT_TRUE(file.write("partial"));
  }  // going out of scope abandons
  EXPECT_EQ(0u, entries());
}

// A file written in place (here: it has another name) with a staging
// folder: the bytes wait there, unnamed, and the target changes only with
// the commit.
TEST_F(ReplaceFileTest, StagedInPlaceWriteLeavesTheTargetUntilTheCommit) {
  const fs::path target = folder / "results.txt";
  writeFile(target, "old\r\n");
  fs::create_hard_link(target, folder / "other-name.txt");
  const fs::path staging = folder / "staging";
  fs::create_directory(staging);
  for (const bool committed : {false, true}) {
    FileReplacement file(staging);
    ASSERT_TRUE(file.begin(target)) << file.reason();
    EXPECT_TRUE(file.temporaryPath().empty());
    ASSERT_TRUE(file.write("new\r\n"));
    EXPECT_EQ("old\r\n", readFile(target));
    EXPECT_TRUE(fs::is_empty(staging));
    if (committed) {
      ASSERT_TRUE(file.commit()) << file.reason();
    } else {
      file.abandon();
    }
  }
  EXPECT_EQ("new\r\n", readFile(folder / "other-name.txt"));
  EXPECT_EQ(2u, fs::hard_link_count(target));
  EXPECT_EQ(3u, entries());
}

// A named pipe is written into, not replaced by a regular file of its name
// (for a device such as /dev/null, as the superuser, that would replace
// the device).
TEST_F(ReplaceFileTest, APipeIsWrittenIntoAndStaysAPipe) {
  const fs::path pipe = folder / "pipe";
  ASSERT_EQ(0, ::mkfifo(pipe.c_str(), 0600));
  // The reading end first, without waiting for a writer; the few bytes fit
  // into the pipe, so nothing waits for the reader either.
  const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const ReplaceOutcome outcome = replaceFile(pipe, "through the pipe\r\n");
  EXPECT_TRUE(outcome.written) << outcome.reason;
  char got[64] = {};
  const ssize_t n = ::read(reader, got, sizeof got);
  ::close(reader);
  EXPECT_EQ("through the pipe\r\n", std::string(got, n > 0 ? static_cast<std::size_t>(n) : 0));
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_EQ(1u, entries());
}

}  // namespace
}  // namespace quenzar
