#pragma once
// How much results text a run may put into the results box, from the memory
// the program may use. A pure rule, so it can be checked for any machine.

#include <cstdint>

namespace quenzar {

// Bytes of GBK text: a twenty-fourth of usableMemory, at most 1 GiB.
std::uint64_t resultsTextLimit(std::uint64_t usableMemory);

}  // namespace quenzar
