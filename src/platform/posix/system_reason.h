#pragma once
// The reason behind an error number of the system, in Chinese, for the
// messages that tell a user why a file could not be written.

#include <string>

namespace quenzar {

std::string systemReason(int error);

}  // namespace quenzar
