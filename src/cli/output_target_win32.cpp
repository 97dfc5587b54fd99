/*
 * Gives the output targets wide-character paths and the user's temporary folder; a failed or
 * over-long GetTempPathW result yields an empty path.
 */
#include <windows.h>

#include "cli/output_target_platform.h"
#include "platform/win32/gbk_text.h"

namespace quenzar::cli {

NativePath nativePath(const std::string& utf8Path) { return wideFromUtf8(utf8Path); }

NativePath stagingFolder() {
  wchar_t folder[MAX_PATH + 1] = {};
  const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
  return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

}  // namespace quenzar::cli
