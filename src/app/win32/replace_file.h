#pragma once
// Replacing a file's whole content so that a failure never destroys the
// old file.

#include <string>
#include <string_view>

#include "app/write_progress.h"

namespace quenzar {

// Writes bytes to a temporary file in the target's folder, flushes it, then
// puts it in the target's place in one step (MoveFileExW with replace and
// write-through). Where no temporary file can be made or moved there, the target is
// written in place. False, with the reason (UTF-8, in the window's
// language), when the file could not be written; then the old file is
// untouched unless only an in-place write was possible.
// progress, where given, hears of each piece written.
bool replaceFile(const std::wstring& path, std::string_view bytes, std::string& reason,
                 const WriteProgress& progress = {});

}  // namespace quenzar
