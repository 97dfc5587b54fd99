#pragma once
// The resident memory of this process, from the kernel's account of it.

#include <fstream>
#include <string>

namespace quenzar::testing {

// Resident memory now, in KiB; 0 where the kernel does not say.
inline long residentKiB() {
  std::ifstream status("/proc/self/status");
  std::string key;
  long value = 0;
  while (status >> key) {
    if (key == "VmRSS:") {
      status >> value;
      return value;
    }
    status.ignore(1 << 20, '\n');
  }
  return 0;
}

}  // namespace quenzar::testing
