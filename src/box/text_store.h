#pragma once
// The text of a multi-line box as GBK bytes, in blocks of up to a mebibyte,
// with the count of line breaks in each block. Lines end at LF; a CR just
// before the LF belongs to the line break, as in the CR LF that runs append
// and Enter types.
//
// What each operation costs, whatever the size of the text:
//  - an append at the end: its bytes (the last block fills, then new ones);
//  - an edit anywhere: the block it lands in (a memmove of at most a block);
//  - finding a line's start or a position's line: a binary search over the
//    blocks' running totals, then a scan inside one block;
//  - a snapshot of any range: one reference per block it covers. Blocks are
//    shared and copied only when written while a snapshot holds them, so
//    copying 140 MB to the clipboard, or keeping a deleted selection for
//    undo, takes microseconds and no memory until one side changes.
// The running totals per block are refreshed from the first block an edit
// changed, so an edit costs a pass over the block list (140 entries for 140
// MB), never over the text.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace quenzar {

namespace text_store_detail {

// Bytes a block holds at most. Large enough that the system hands the
// memory of each block out and takes it back on its own (mmap on Linux,
// a large-block allocation on Windows), small enough that an edit inside a
// block stays a short move.
inline constexpr std::uint32_t kBlockBytes = 1u << 20;

struct Block {
  explicit Block(std::uint32_t capacity);
  std::unique_ptr<char[]> bytes;  // capacity bytes, filled up to size
  std::uint32_t size = 0;
  std::uint32_t breaks = 0;  // LF bytes among them
  std::string_view view() const { return {bytes.get(), size}; }
};

}  // namespace text_store_detail

// A range of a store's text as it was when taken: the store may change or
// be emptied afterwards. Small ranges are copied; large ones share the
// store's blocks.
class TextSnapshot {
 public:
  TextSnapshot() = default;
  explicit TextSnapshot(std::string bytes);

  std::uint64_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  // Calls piece(std::string_view) for each contiguous piece, in order.
  template <typename Piece>
  void forEachPiece(Piece&& piece) const;
  std::string toString() const;
  // Adds bytes before or after a copied range (the undo history joins
  // typed characters so); false, with nothing changed, for a shared one.
  bool extend(std::string_view bytes, bool atFront);

 private:
  friend class TextStore;
  using Block = text_store_detail::Block;
  std::string owned_;  // the bytes, when copied
  std::vector<std::shared_ptr<const Block>> blocks_;  // or these, from first_
  std::uint32_t first_ = 0;
  std::uint64_t size_ = 0;
};

class TextStore {
 public:
  // Tests give small blocks, to see many of them in a short text.
  explicit TextStore(std::uint32_t blockBytes = text_store_detail::kBlockBytes);

  std::uint64_t size() const { return size_; }
  // Line breaks plus one: a text ending in CR LF has an empty last line.
  std::uint64_t lineCount() const { return breaks_ + 1; }

  // Adds bytes at the end. Without the memory for them it throws
  // std::bad_alloc and the text stays as it was.
  void append(std::string_view bytes);
  // Adds bytes at a position (0 to size()).
  void insert(std::uint64_t at, std::string_view bytes);
  void insert(std::uint64_t at, const TextSnapshot& text);
  // Removes [from, to).
  void erase(std::uint64_t from, std::uint64_t to);
  // Empties the store and gives its blocks back (those no snapshot holds).
  void clear();

  unsigned char byteAt(std::uint64_t at) const;
  // First byte of a line (0 to lineCount() - 1).
  std::uint64_t lineStart(std::uint64_t line) const;
  // Where the line's text ends: at its CR LF or lone LF, or at the end of
  // the text for the last line.
  std::uint64_t lineEnd(std::uint64_t line) const;
  // The line that the position (0 to size()) lies in.
  std::uint64_t lineOf(std::uint64_t at) const;

  std::string copy(std::uint64_t from, std::uint64_t to) const;
  std::string text() const { return copy(0, size_); }
  TextSnapshot snapshot(std::uint64_t from, std::uint64_t to) const;

  // Calls piece(std::string_view) for each contiguous piece of [from, to).
  template <typename Piece>
  void forEachPiece(std::uint64_t from, std::uint64_t to, Piece&& piece) const;

 private:
  using Block = text_store_detail::Block;

  // The block holding position at, and at's offset in it. The end of the
  // text lies at the end of the last block.
  struct Place {
    std::size_t block;
    std::uint32_t offset;
  };
  Place find(std::uint64_t at) const;
  void refreshTotals() const;
  void staleFrom(std::size_t block);
  Block& writable(std::size_t block);
  // Puts the pieces into fresh blocks, spread evenly, in place of the
  // blocks [first, last).
  void replaceBlocks(std::size_t first, std::size_t last, const std::vector<std::string_view>& pieces);
  std::uint64_t bytesBefore(std::size_t block) const;
  std::uint64_t breaksBefore(std::size_t block) const;
  // Offset in a block just after its n-th LF (n from 1).
  std::uint32_t afterBreak(std::size_t block, std::uint64_t n) const;

  std::shared_ptr<Block> newBlock() const { return std::make_shared<Block>(blockBytes_); }

  std::uint32_t blockBytes_;
  std::vector<std::shared_ptr<Block>> blocks_;
  std::uint64_t size_ = 0;
  std::uint64_t breaks_ = 0;
  // Running totals: bytes and LFs in the blocks before each block, valid
  // for the blocks before fresh_.
  mutable std::vector<std::uint64_t> bytesBefore_, breaksBefore_;
  mutable std::size_t fresh_ = 0;
  // The block the last lookup found: most lookups are near the last.
  mutable std::size_t lastBlock_ = 0;
  // A place in a block with the LFs before it in that block: a view asks
  // for neighbouring lines one after another, and each search starts from
  // the last one found instead of from the block's start.
  struct LineHint {
    std::size_t block = SIZE_MAX;  // none
    std::uint32_t offset = 0;
    std::uint64_t breaks = 0;
  };
  mutable LineHint hint_;
  // LFs in [0, offset) of a block, counted from the hint where it helps.
  std::uint64_t breaksInBlockBefore(std::size_t block, std::uint32_t offset) const;
};

template <typename Piece>
void TextSnapshot::forEachPiece(Piece&& piece) const {
  if (blocks_.empty()) {
    if (!owned_.empty()) piece(std::string_view(owned_));
    return;
  }
  std::uint64_t left = size_;
  std::uint32_t offset = first_;
  for (const auto& block : blocks_) {
    if (left == 0) break;
    const std::uint64_t take = std::min<std::uint64_t>(left, block->size - offset);
    piece(std::string_view(block->bytes.get() + offset, take));
    left -= take;
    offset = 0;
  }
}

template <typename Piece>
void TextStore::forEachPiece(std::uint64_t from, std::uint64_t to, Piece&& piece) const {
  if (from >= to) return;
  Place place = find(from);
  std::uint64_t left = to - from;
  for (std::size_t b = place.block; b < blocks_.size() && left > 0; ++b) {
    const Block& block = *blocks_[b];
    const std::uint64_t take = std::min<std::uint64_t>(left, block.size - place.offset);
    if (take > 0) piece(std::string_view(block.bytes.get() + place.offset, take));
    left -= take;
    place.offset = 0;
  }
}

}  // namespace quenzar
