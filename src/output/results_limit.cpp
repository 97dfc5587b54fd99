#include "output/results_limit.h"

#include <algorithm>

namespace quenzar {
namespace {

// Each byte of GBK text costs the box a UTF-16 character in its document,
// another while it waits to be inserted, and its share of the line layout;
// saving the box makes three more copies of the text for the file. Sixteen
// bytes of memory per byte of text keeps a full box and a save of it well
// inside the machine, far from swapping and the out-of-memory killer.
constexpr std::uint64_t kMemoryPerTextByte = 16;

// The box counts characters in 32-bit positions; 1 GiB leaves them room.
constexpr std::uint64_t kLargestText = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t resultsTextLimit(std::uint64_t usableMemory) {
  return std::min(usableMemory / kMemoryPerTextByte, kLargestText);
}

}  // namespace quenzar
