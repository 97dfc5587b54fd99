#pragma once
// How much memory this process may still use on this Linux machine.

#include <cstdint>

namespace quenzar::qt {

// The smallest of: the machine's physical memory, the memory limit of the
// process's control group, and what is left of its address-space limit.
std::uint64_t usableMemoryBytes();

}  // namespace quenzar::qt
