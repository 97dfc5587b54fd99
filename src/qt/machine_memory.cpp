#include "qt/machine_memory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace quenzar::qt {
namespace {

// A small machine, when the system will not say.
constexpr std::uint64_t kUnknownMemory = std::uint64_t{1} << 30;

std::uint64_t pageSize() {
  const long size = sysconf(_SC_PAGESIZE);
  return size > 0 ? static_cast<std::uint64_t>(size) : 4096;
}

std::uint64_t physicalMemory() {
  const long pages = sysconf(_SC_PHYS_PAGES);
  return pages > 0 ? static_cast<std::uint64_t>(pages) * pageSize() : kUnknownMemory;
}

// The control group's limit ("max" or absent: none), as containers set it.
std::uint64_t groupLimit() {
  std::ifstream file("/sys/fs/cgroup/memory.max");
  std::string text;
  if (!(file >> text) || text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
    return UINT64_MAX;
  }
  return std::stoull(text);
}

// The address space the process has mapped already.
std::uint64_t mappedNow() {
  std::ifstream file("/proc/self/statm");
  std::uint64_t pages = 0;
  return file >> pages ? pages * pageSize() : 0;
}

}  // namespace

std::uint64_t usableMemoryBytes() {
  std::uint64_t usable = std::min(physicalMemory(), groupLimit());
  rlimit space{};
  if (getrlimit(RLIMIT_AS, &space) == 0 && space.rlim_cur != RLIM_INFINITY) {
    const std::uint64_t limit = space.rlim_cur;
    const std::uint64_t mapped = mappedNow();
    usable = std::min(usable, limit > mapped ? limit - mapped : 0);
  }
  return usable;
}

}  // namespace quenzar::qt
