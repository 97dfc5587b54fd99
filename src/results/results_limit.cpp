#include "results/results_limit.h"

#include <algorithm>

namespace quenzar {
namespace {

// Measured on both windows (make bench): each byte of GBK text costs the
// box one byte (it keeps the GBK text itself), a save one more for its
// copy, and a copy that another program pastes up to three more while it
// is converted for it. 24 bytes of memory per byte of text keeps a full
// box with all of that far inside the memory the program may use, away
// from swapping and the out-of-memory killer.
constexpr std::uint64_t kMemoryPerTextByte = 24;

// The platforms take some counts of a text in 32 bits (its UTF-16 units
// through the Windows API, the scroll bar's lines); 1 GiB leaves them room.
constexpr std::uint64_t kLargestText = std::uint64_t{1} << 30;

}  // namespace

std::uint64_t resultsTextLimit(std::uint64_t usableMemory) {
  return std::min(usableMemory / kMemoryPerTextByte, kLargestText);
}

}  // namespace quenzar
