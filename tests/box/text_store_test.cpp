// The box's store against a plain string: random edits over many small
// blocks, every line found both ways, and snapshots that keep their text
// whatever happens to the store afterwards.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "box/text_store.h"

namespace quenzar::testing {
namespace {

// Line starts of a plain text: after each LF.
std::vector<std::uint64_t> lineStarts(const std::string& text) {
  std::vector<std::uint64_t> starts{0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\n') starts.push_back(i + 1);
  }
  return starts;
}

// Compares the store with the plain string in five ways: size, whole text, line count, each line's
// start and end, and lineOf for every offset. ASSERT on the size, text and count ends the check
// early, so a broken store does not flood the output with per-line failures.
void expectSame(const TextStore& store, const std::string& text) {
  ASSERT_EQ(text.size(), store.size());
  ASSERT_EQ(text, store.text());
  const std::vector<std::uint64_t> starts = lineStarts(text);
  ASSERT_EQ(starts.size(), store.lineCount());
  for (std::size_t line = 0; line < starts.size(); ++line) {
    EXPECT_EQ(starts[line], store.lineStart(line)) << "line " << line;
    std::uint64_t end = line + 1 < starts.size() ? starts[line + 1] - 1 : text.size();
    // A lone CR that is not followed by LF stays part of its line. The end > start test keeps an
    // empty line from looking before its own start.
    if (line + 1 < starts.size() && end > starts[line] && text[end - 1] == '\r') --end;
    EXPECT_EQ(end, store.lineEnd(line)) << "line " << line;
  }
  // Lines asked for backwards too, as a view walking up asks for them.
  for (std::size_t line = starts.size(); line-- > 0;) {
    EXPECT_EQ(starts[line], store.lineStart(line)) << "line " << line << " walking up";
  }
  // Offsets run up to the size inclusive, because the position after the last byte is also a valid
  // place.
  for (std::uint64_t at = 0; at <= text.size(); ++at) {
    const auto line = static_cast<std::uint64_t>(
        std::upper_bound(starts.begin(), starts.end(), at) - starts.begin() - 1);
    ASSERT_EQ(line, store.lineOf(at)) << "at " << at;
  }
}

TEST(TextStore, RandomEditsOverSmallBlocksMatchAPlainString) {
  // A fixed seed makes every run make the same edits, so a failure can be repeated.
  std::mt19937 random(19);
  // Spaces, a lone CR and a lone LF let CR LF pairs form and split at random. Two bytes above 0x7F
  // sit among the ASCII ones.
  const std::string alphabet = "ab \r\n\xb0\xa1";
  auto pieceOf = [&](std::size_t length) {
    std::string piece;
    for (std::size_t i = 0; i < length; ++i) piece += alphabet[random() % alphabet.size()];
    return piece;
  };
  // Blocks this small make most edits cross block boundaries.
  for (std::uint32_t blockBytes : {8u, 16u, 64u}) {
    SCOPED_TRACE("blocks of " + std::to_string(blockBytes));
    TextStore store(blockBytes);
    std::string text;
    for (int step = 0; step < 400; ++step) {
      // at ranges from 0 to the size inclusive, and is only 0 for an empty text.
      const std::uint64_t at = text.empty() ? 0 : random() % (text.size() + 1);
      switch (random() % 4) {
        case 0: {
          const std::string piece = pieceOf(random() % 40);
          store.append(piece);
          text += piece;
          break;
        }
        case 1: {
          // Inserts are mostly under 5 bytes, but one in three runs up to 199 bytes, well past
          // every block size tried here.
          const std::string piece = pieceOf(random() % 3 == 0 ? random() % 200 : random() % 5);
          store.insert(at, piece);
          text.insert(at, piece);
          break;
        }
        case 2: {
          // The end is clamped to the text's size, and the range may be empty.
          const std::uint64_t to = std::min<std::uint64_t>(text.size(), at + random() % 60);
          store.erase(at, to);
          text.erase(at, to - at);
          break;
        }
        case 3: {
          // A range moved elsewhere through a snapshot, as a paste of the
          // box's own copy does.
          const std::uint64_t to = std::min<std::uint64_t>(text.size(), at + random() % 90);
          // The snapshot is taken before the insert, so where may fall inside the copied range.
          // The plain string matches this because substr is evaluated before its insert.
          const TextSnapshot moved = store.snapshot(at, to);
          const std::uint64_t where = random() % (text.size() + 1);
          store.insert(where, moved);
          text.insert(where, text.substr(at, to - at));
          break;
        }
      }
      // A full check costs a lineOf call for every offset, so it runs only every 20 steps. The
      // check after the loop covers the final state.
      if (step % 20 == 0) expectSame(store, text);
      // A failed ASSERT inside expectSame only returns from the helper. This stops the test, so
      // later edits do not run on a store already known to be wrong.
      if (HasFatalFailure()) return;
    }
    expectSame(store, text);
  }
}

TEST(TextStore, SnapshotsKeepTheirTextThroughEditsAppendsAndClearing) {
  // 16-byte blocks spread the 50 short lines over many blocks, so the snapshots below span several
  // of them.
  TextStore store(16);
  std::string text;
  for (int i = 0; i < 50; ++i) text += "line " + std::to_string(i) + "\r\n";
  store.append(text);
  const TextSnapshot whole = store.snapshot(0, store.size());
  const TextSnapshot middle = store.snapshot(33, 140);
  const TextSnapshot small = store.snapshot(3, 9);
  store.insert(40, "INSERTED");
  store.erase(0, 20);
  store.append("tail\r\n");
  EXPECT_EQ(text, whole.toString());
  EXPECT_EQ(text.substr(33, 107), middle.toString());
  EXPECT_EQ(text.substr(3, 6), small.toString());
  store.clear();
  EXPECT_EQ(0u, store.size());
  // A cleared store still has one, empty, line.
  EXPECT_EQ(1u, store.lineCount());
  EXPECT_EQ(text, whole.toString());
  // A copied snapshot grows at either end; a shared one does not.
  TextSnapshot typed("b");
  // The second argument false adds at the end and true adds at the front. Both return true because
  // this snapshot holds its own text.
  EXPECT_TRUE(typed.extend("c", false));
  EXPECT_TRUE(typed.extend("a", true));
  EXPECT_EQ("abc", typed.toString());
  TextSnapshot shared = whole;
  // A copy of a snapshot taken from the store refuses to extend and returns false.
  EXPECT_FALSE(shared.extend("x", false));
}

TEST(TextStore, AMebibyteBlockTakesManyAppendsAndSpillsIntoTheNext) {
  TextStore store;
  // Each line is 17 bytes: 4 bytes above 0x7F, 11 ASCII characters and CR LF.
  const std::string line = "\xbe\xa7\xd5\xf1 24.0000MHz\r\n";
  std::string text;
  for (int i = 0; i < 100000; ++i) {
    store.append(line);
    text += line;
  }
  // 100,000 lines of 17 bytes make 1,700,000 bytes, past 1,048,576, so the text cannot fit in one
  // mebibyte.
  ASSERT_GT(text.size(), std::size_t{1} << 20);
  // 100,000 CR LF endings give 100,001 lines, the last of them empty.
  EXPECT_EQ(100001u, store.lineCount());
  EXPECT_EQ(text, store.text());
  // Since every line has the same length, line n starts at n times 17.
  EXPECT_EQ(99999u * line.size(), store.lineStart(99999));
  EXPECT_EQ(50000u, store.lineOf(50000 * line.size() + 3));
}

}  // namespace
}  // namespace quenzar::testing
