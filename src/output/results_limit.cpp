#include "output/results_limit.h"

#include <algorithm>

namespace quenzar {
namespace {

// Measured on the Linux window: each byte of GBK text costs the box about
// 11 bytes (a UTF-16 character in its document, another while it waits to
// be inserted, and its share of the line layout), and saving the box about
// 7 more for its copies of the text on the way to the file. 24 bytes of
// memory per byte of text keeps a full box and a save of it inside the
// memory the program may use, far from swapping and the out-of-memory
// killer.
constexpr std::uint64_t kMemoryPerTextByte = 24;

// The box counts characters in 32-bit positions; 1 GiB leaves them room.
constexpr std::uint64_t kLargestText = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t resultsTextLimit(std::uint64_t usableMemory) {
  return std::min(usableMemory / kMemoryPerTextByte, kLargestText);
}

}  // namespace quenzar
