#pragma once
// Window tests bind every event to a recorder in place of its handler: the
// log says which handlers ran, by name, in order.

#include <string>
#include <string_view>
#include <vector>

#include "window/window_layout.h"

namespace quenzar::testing {

// Every handler run, by handler name, in order.
inline std::vector<std::string>& handlerLog() {
  static std::vector<std::string> log;
  return log;
}

inline int runsOf(std::string_view handler) {
  int runs = 0;
  for (const std::string& name : handlerLog()) runs += name == handler ? 1 : 0;
  return runs;
}

// In place of calling a bound handler: note its name.
inline void recordHandler(const EventBinding& binding) {
  handlerLog().emplace_back(binding.handlerName);
}

}  // namespace quenzar::testing
