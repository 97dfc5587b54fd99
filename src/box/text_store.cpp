/*
 * Holds text as a list of fixed-capacity blocks with their byte and LF counts, plus prefix sums of
 * both rebuilt lazily, so an offset or a line is found by a binary search over blocks and a scan
 * inside one block. Blocks are held by shared_ptr so a TextSnapshot of a long range can share
 * them, and writable copies a block before any in-place change while something else still holds
 * it. Edits that fit a block change it in place; others rebuild the touched blocks through
 * replaceBlocks. fresh_ marks how many prefix entries are still right and hint_ caches a line
 * count inside one block; every change calls staleFrom to reset both.
 */
#include "box/text_store.h"

#include <cstring>
#include <utility>

namespace quenzar {
namespace {

using text_store_detail::Block;

// A range this short is copied into a snapshot rather than shared: copying
// it costs less than the block copy that sharing may cause later.
constexpr std::uint64_t kCopiedSnapshot = 64 * 1024;

// Lines are counted by LF alone; a CR before it is part of the line's end.
std::uint32_t countBreaks(std::string_view bytes) {
  return static_cast<std::uint32_t>(std::count(bytes.begin(), bytes.end(), '\n'));
}

// Offset of the last LF in data[0, end); there is one.
std::uint32_t lastBreakBefore(const char* data, std::uint32_t end) {
  while (data[end - 1] != '\n') --end;
  return end - 1;
}

}  // namespace

namespace text_store_detail {
// Left uninitialised: the pages of a block are touched only as it fills.
Block::Block(std::uint32_t capacity) : bytes(new char[capacity]) {}
}  // namespace text_store_detail

// An owned snapshot keeps its bytes in owned_ and has no blocks; only such a snapshot can be
// extended.
TextSnapshot::TextSnapshot(std::string bytes) : owned_(std::move(bytes)), size_(owned_.size()) {}

std::string TextSnapshot::toString() const {
  std::string out;
  out.reserve(size_);
  forEachPiece([&out](std::string_view piece) { out.append(piece); });
  return out;
}

bool TextSnapshot::extend(std::string_view bytes, bool atFront) {
  // A snapshot sharing blocks cannot grow, so replace keeps the edit as its own undo step.
  if (!blocks_.empty()) return false;
  owned_.insert(atFront ? 0 : owned_.size(), bytes);
  size_ = owned_.size();
  return true;
}

// The store always has at least one block, which find and append rely on; clear and replaceBlocks
// keep that too.
TextStore::TextStore(std::uint32_t blockBytes) : blockBytes_(blockBytes) { blocks_.push_back(newBlock()); }

void TextStore::staleFrom(std::size_t block) {
  // Prefix entries from block on are stale, and the in-block hint is dropped, as offsets inside
  // blocks may have moved.
  fresh_ = std::min(fresh_, block);
  hint_ = {};
}

void TextStore::refreshTotals() const {
  const std::size_t count = blocks_.size();
  // Nothing to do when every entry is fresh and the arrays match the block count.
  if (fresh_ >= count && bytesBefore_.size() == count) return;
  bytesBefore_.resize(count);
  breaksBefore_.resize(count);
  // Entry 0 is always zero; entries below fresh_ are kept and the rest are summed on from them, so
  // sizes 10, 20, 30 give 0, 10, 30.
  std::size_t b = std::min(fresh_, count);
  if (b == 0) {
    bytesBefore_[0] = 0;
    breaksBefore_[0] = 0;
    b = 1;
  }
  for (; b < count; ++b) {
    bytesBefore_[b] = bytesBefore_[b - 1] + blocks_[b - 1]->size;
    breaksBefore_[b] = breaksBefore_[b - 1] + blocks_[b - 1]->breaks;
  }
  fresh_ = count;
}

std::uint64_t TextStore::bytesBefore(std::size_t block) const {
  refreshTotals();
  return bytesBefore_[block];
}

std::uint64_t TextStore::breaksBefore(std::size_t block) const {
  refreshTotals();
  return breaksBefore_[block];
}

TextStore::Place TextStore::find(std::uint64_t at) const {
  refreshTotals();
  const std::size_t last = blocks_.size() - 1;
  // An offset at or past the end maps to the end of the last block, where append writes.
  if (at >= size_) return {last, blocks_[last]->size};
  auto inside = [&](std::size_t b) {
    return b <= last && bytesBefore_[b] <= at && at < bytesBefore_[b] + blocks_[b]->size;
  };
  // lastBlock_ remembers the previous lookup's block, so nearby lookups skip the search; inside
  // also checks the index is still in range after blocks were removed.
  std::size_t b = lastBlock_;
  if (!inside(b)) {
    // upper_bound finds the first block starting after at, and the one before holds it. An empty
    // block shares its start with the next and is passed over: sizes 10, 0, 5 give starts 0, 10,
    // 10, and at 10 lands in block 2.
    b = static_cast<std::size_t>(
            std::upper_bound(bytesBefore_.begin(), bytesBefore_.end(), at) - bytesBefore_.begin()) -
        1;
    lastBlock_ = b;
  }
  return {b, static_cast<std::uint32_t>(at - bytesBefore_[b])};
}

Block& TextStore::writable(std::size_t block) {
  std::shared_ptr<Block>& held = blocks_[block];
  // A count above one means a snapshot or another holder has the block; writing it in place would
  // change that holder's text.
  if (held.use_count() > 1) {  // a snapshot holds it: copy before writing
    auto copy = newBlock();
    std::memcpy(copy->bytes.get(), held->bytes.get(), held->size);
    copy->size = held->size;
    copy->breaks = held->breaks;
    held = std::move(copy);
  }
  return *held;
}

void TextStore::replaceBlocks(std::size_t first, std::size_t last,
                              const std::vector<std::string_view>& pieces) {
  std::uint64_t total = 0;
  for (std::string_view piece : pieces) total += piece.size();
  std::vector<std::shared_ptr<Block>> made;
  if (total > 0) {
    // Spread evenly, so that each new block keeps room for later edits.
    const std::uint64_t count = (total + blockBytes_ - 1) / blockBytes_;
    const std::uint64_t each = (total + count - 1) / count;
    made.reserve(count);
    auto piece = pieces.begin();
    std::size_t used = 0;  // of *piece
    for (std::uint64_t left = total; left > 0;) {
      auto block = newBlock();
      const std::uint64_t want = std::min(each, left);
      while (block->size < want) {
        // Skips used-up and empty pieces; total counts every byte, so a piece remains while left
        // is above zero.
        while (used == piece->size()) {
          ++piece;
          used = 0;
        }
        const std::size_t take = std::min<std::size_t>(piece->size() - used, want - block->size);
        const std::string_view bytes = piece->substr(used, take);
        std::memcpy(block->bytes.get() + block->size, bytes.data(), take);
        block->size += static_cast<std::uint32_t>(take);
        block->breaks += countBreaks(bytes);
        used += take;
      }
      left -= block->size;
      made.push_back(std::move(block));
    }
  }
  // The pieces may point into the blocks removed here; they were all copied above, and callers
  // hold those blocks in a shared_ptr until this returns.
  blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                blocks_.begin() + static_cast<std::ptrdiff_t>(last));
  blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(first), made.begin(), made.end());
  // Removing every block leaves one empty block.
  if (blocks_.empty()) blocks_.push_back(newBlock());
  staleFrom(first);
}

void TextStore::append(std::string_view bytes) {
  if (bytes.empty()) return;
  // Everything that can fail (the memory) comes first, so a failed append
  // leaves the store as it was.
  Block& last = writable(blocks_.size() - 1);
  // The last block is filled first, then new blocks of blockBytes_: with 4096-byte blocks, 4000
  // used and 300 added, 96 fit and one new block takes 204.
  const std::size_t fits = std::min<std::size_t>(bytes.size(), blockBytes_ - last.size);
  std::vector<std::shared_ptr<Block>> more((bytes.size() - fits + blockBytes_ - 1) / blockBytes_);
  for (auto& block : more) block = newBlock();
  blocks_.reserve(blocks_.size() + more.size());

  size_ += bytes.size();
  breaks_ += countBreaks(bytes);
  std::memcpy(last.bytes.get() + last.size, bytes.data(), fits);
  last.size += static_cast<std::uint32_t>(fits);
  last.breaks += countBreaks(bytes.substr(0, fits));
  bytes.remove_prefix(fits);
  for (auto& block : more) {
    const std::size_t take = std::min<std::size_t>(bytes.size(), blockBytes_);
    std::memcpy(block->bytes.get(), bytes.data(), take);
    block->size = static_cast<std::uint32_t>(take);
    block->breaks = countBreaks(bytes.substr(0, take));
    bytes.remove_prefix(take);
    blocks_.push_back(std::move(block));
  }
  // Appending moves no block's start but adds blocks, so only the entries past the fresh ones are
  // recomputed.
  staleFrom(blocks_.size());
}

void TextStore::insert(std::uint64_t at, std::string_view bytes) {
  if (bytes.empty()) return;
  at = std::min(at, size_);
  // At the end the append path fills the last block's spare room.
  if (at == size_) return append(bytes);
  const Place place = find(at);
  size_ += bytes.size();
  breaks_ += countBreaks(bytes);
  // When the block has room, bytes after the offset slide right in place and only later blocks'
  // prefix sums go stale.
  if (blocks_[place.block]->size + bytes.size() <= blockBytes_) {
    Block& block = writable(place.block);
    char* data = block.bytes.get();
    std::memmove(data + place.offset + bytes.size(), data + place.offset, block.size - place.offset);
    std::memcpy(data + place.offset, bytes.data(), bytes.size());
    block.size += static_cast<std::uint32_t>(bytes.size());
    block.breaks += countBreaks(bytes);
    staleFrom(place.block + 1);
    return;
  }
  const std::shared_ptr<Block> held = blocks_[place.block];  // read while replaced
  const std::string_view old = held->view();
  replaceBlocks(place.block, place.block + 1,
                {old.substr(0, place.offset), bytes, old.substr(place.offset)});
}

void TextStore::insert(std::uint64_t at, const TextSnapshot& text) {
  // An owned snapshot is plain bytes and takes the string path.
  if (text.blocks_.empty()) return insert(at, std::string_view(text.owned_));
  at = std::min(at, size_);
  const Place place = find(at);
  const std::shared_ptr<Block> held = blocks_[place.block];
  const std::string_view old = held->view();
  std::vector<std::string_view> pieces{old.substr(0, place.offset)};
  text.forEachPiece([&pieces](std::string_view piece) { pieces.push_back(piece); });
  pieces.push_back(old.substr(place.offset));
  std::uint64_t breaks = 0;
  // Only the inserted pieces add breaks; the first and last are the block's own, already counted.
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) breaks += countBreaks(pieces[i]);
  size_ += text.size();
  breaks_ += breaks;
  // The snapshot's bytes are copied into new blocks, so the store shares no block with it
  // afterwards.
  replaceBlocks(place.block, place.block + 1, pieces);
}

void TextStore::erase(std::uint64_t from, std::uint64_t to) {
  to = std::min(to, size_);
  if (from >= to) return;
  // Removed breaks come from the line numbers at both ends, read before anything changes.
  const std::uint64_t removedBreaks = lineOf(to) - lineOf(from);
  const Place first = find(from);
  const Place last = find(to);
  size_ -= to - from;
  breaks_ -= removedBreaks;
  // Within one block the bytes after the range slide left in place.
  if (first.block == last.block) {
    Block& block = writable(first.block);
    char* data = block.bytes.get();
    block.breaks -= countBreaks(std::string_view(data + first.offset, last.offset - first.offset));
    std::memmove(data + first.offset, data + last.offset, block.size - last.offset);
    block.size -= last.offset - first.offset;
    staleFrom(first.block + 1);
    // An emptied block is dropped unless it is the only one.
    if (block.size == 0 && blocks_.size() > 1) replaceBlocks(first.block, first.block + 1, {});
    return;
  }
  // The head of the first block and the tail of the last stay; the blocks
  // between go whole. Head and tail join in one block where they fit.
  const std::shared_ptr<Block> head = blocks_[first.block];
  const std::shared_ptr<Block> tail = blocks_[last.block];
  const std::string_view kept[] = {head->view().substr(0, first.offset),
                                   tail->view().substr(last.offset)};
  // 3000 head bytes and 2000 tail bytes exceed a 4096-byte block, so each goes into its own block,
  // kept whole by its own replaceBlocks.
  if (kept[0].size() + kept[1].size() <= blockBytes_) {
    replaceBlocks(first.block, last.block + 1, {kept[0], kept[1]});
  } else {
    replaceBlocks(first.block, last.block + 1, {kept[0]});
    replaceBlocks(first.block + 1, first.block + 1, {kept[1]});
  }
}

void TextStore::clear() {
  blocks_.clear();
  // Unlike erase, this also gives back the block list's memory.
  blocks_.shrink_to_fit();
  blocks_.push_back(newBlock());
  bytesBefore_.clear();
  bytesBefore_.shrink_to_fit();
  breaksBefore_.clear();
  breaksBefore_.shrink_to_fit();
  size_ = 0;
  breaks_ = 0;
  fresh_ = 0;
  lastBlock_ = 0;
  hint_ = {};
}

unsigned char TextStore::byteAt(std::uint64_t at) const {
  const Place place = find(at);
  return static_cast<unsigned char>(blocks_[place.block]->bytes[place.offset]);
}

std::uint64_t TextStore::breaksInBlockBefore(std::size_t block, std::uint32_t offset) const {
  const char* data = blocks_[block]->bytes.get();
  std::uint64_t breaks = 0;
  // Counts forward from the hint when offset lies past it, back when offset is before it but
  // nearer to it than to the block's start, else from the start: a hint at 900 with 12 breaks and
  // offset 950 scans only 50 bytes.
  if (hint_.block == block && hint_.offset <= offset) {
    breaks = hint_.breaks + countBreaks(std::string_view(data + hint_.offset, offset - hint_.offset));
  } else if (hint_.block == block && offset < hint_.offset && hint_.offset - offset < offset) {
    breaks = hint_.breaks - countBreaks(std::string_view(data + offset, hint_.offset - offset));
  } else {
    breaks = countBreaks(std::string_view(data, offset));
  }
  // The answer becomes the next hint.
  hint_ = {block, offset, breaks};
  return breaks;
}

// Returns the offset just after the block's n-th LF, counting from 1.
std::uint32_t TextStore::afterBreak(std::size_t block, std::uint64_t n) const {
  const Block& held = *blocks_[block];
  const char* data = held.bytes.get();
  // Start from the hint when it lies before the wanted break, or closer
  // to it from behind than the block's start is.
  std::uint32_t at = 0;
  std::uint64_t seen = 0;
  // The hint lies before the wanted break, so the scan starts there with its count.
  if (hint_.block == block && hint_.breaks < n) {
    at = hint_.offset;
    seen = hint_.breaks;
  } else if (hint_.block == block && hint_.breaks >= n && hint_.breaks - n < n) {
    // Back over the breaks from the hint: the n-th is found once the
    // (n + 1)-th, ..., hint's are behind.
    std::uint32_t end = hint_.offset;
    // Each step moves end back onto the LF before it, from the hint's count down to n: a hint
    // after break 5 with n 4 finds the 5th, then the 4th LF, and returns the byte after it.
    for (std::uint64_t k = hint_.breaks; k >= n; --k) end = lastBreakBefore(data, end);
    hint_ = {block, end + 1, n};
    return end + 1;
  }
  while (seen < n) {
    // lineStart chose the block so it holds at least n LFs, so memchr finds each one.
    const void* found = std::memchr(data + at, '\n', held.size - at);
    at = static_cast<std::uint32_t>(static_cast<const char*>(found) - data) + 1;
    ++seen;
  }
  hint_ = {block, at, n};
  return at;
}

std::uint64_t TextStore::lineStart(std::uint64_t line) const {
  if (line == 0) return 0;
  // Lines past the last are held to the last line.
  line = std::min(line, breaks_);
  refreshTotals();
  // The last block with fewer breaks before it than line holds the line-th.
  const std::size_t block = static_cast<std::size_t>(
      std::upper_bound(breaksBefore_.begin(), breaksBefore_.end(), line - 1) - breaksBefore_.begin() - 1);
  return bytesBefore_[block] + afterBreak(block, line - breaksBefore_[block]);
}

std::uint64_t TextStore::lineEnd(std::uint64_t line) const {
  // The last line runs to the text's end.
  if (line + 1 >= lineCount()) return size_;
  const std::uint64_t start = lineStart(line);
  std::uint64_t end = lineStart(line + 1) - 1;  // its LF
  // A CR before the LF is left off the line; the check against start keeps a line that is only an
  // LF from stepping back before it.
  if (end > start && byteAt(end - 1) == '\r') --end;
  return end;
}

std::uint64_t TextStore::lineOf(std::uint64_t at) const {
  at = std::min(at, size_);
  const Place place = find(at);
  // The line is the LFs in earlier blocks plus those before the offset in its own block.
  return breaksBefore(place.block) + breaksInBlockBefore(place.block, place.offset);
}

std::string TextStore::copy(std::uint64_t from, std::uint64_t to) const {
  std::string out;
  to = std::min(to, size_);
  if (from >= to) return out;
  out.reserve(to - from);
  forEachPiece(from, to, [&out](std::string_view piece) { out.append(piece); });
  return out;
}

TextSnapshot TextStore::snapshot(std::uint64_t from, std::uint64_t to) const {
  to = std::min(to, size_);
  if (from >= to) return {};
  // Ranges up to 64 KiB, and no larger than a block, are copied; longer ones share the blocks.
  if (to - from <= std::min<std::uint64_t>(kCopiedSnapshot, blockBytes_)) return TextSnapshot(copy(from, to));
  TextSnapshot shot;
  const Place first = find(from);
  const Place last = find(to);
  // The block holding the end, unless the end is its start.
  const std::size_t end = last.offset == 0 ? last.block : last.block + 1;
  shot.blocks_.assign(blocks_.begin() + static_cast<std::ptrdiff_t>(first.block),
                      blocks_.begin() + static_cast<std::ptrdiff_t>(end));
  // first_ is where the range starts inside the first shared block; size_ bounds it at the end.
  shot.first_ = first.offset;
  shot.size_ = to - from;
  return shot;
}

}  // namespace quenzar
