#pragma once
// What the output targets need of the platform: its file replacement, paths
// in its own form, and where the bytes of an in-place write wait.

#include <string>

#include "cli/interruption.h"  // NativePath

#ifdef _WIN32
#include "platform/win32/replace_file.h"
#else
#include "platform/posix/replace_file.h"
#endif

namespace quenzar::cli {

NativePath nativePath(const std::string& utf8Path);
// The user's temporary folder: no file can be made beside a file that must
// be written in place.
NativePath stagingFolder();

}  // namespace quenzar::cli
