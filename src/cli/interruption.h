#pragma once
// Ctrl+C, and the other requests to end a program from outside (the
// terminal closing, a kill): the run stops at once, wherever it is, even
// in a stretch that produces no lines. The output file's temporary is
// removed, so the file named with -o is left as it was; a progress line on
// the terminal is cleared and one line says the run was interrupted; the
// process ends with the status of an interrupted program (130 after
// Ctrl+C, 143 after a kill, 129 when the terminal closed).

#include <string>

namespace quenzar::cli {

#ifdef _WIN32
using NativePath = std::wstring;
#else
using NativePath = std::string;
#endif

// The one line an interruption leaves on standard error.
inline constexpr const char* kInterruptedMessage = "运行被中断了，没有写出完整的结果";

void installInterruptHandling();

// While one lives, an interruption waits until it ends: around the
// creation and the commit of the output file, so that its temporary is
// never on disk without being known here.
class InterruptionDeferred {
 public:
  InterruptionDeferred();
  ~InterruptionDeferred();
  InterruptionDeferred(const InterruptionDeferred&) = delete;
  InterruptionDeferred& operator=(const InterruptionDeferred&) = delete;
};

// The file an interruption removes; empty for none. Set only while an
// InterruptionDeferred lives.
void setFileToRemove(const NativePath& path);

// Whether a progress line stands unfinished on standard error.
void setProgressLineOpen(bool open);

}  // namespace quenzar::cli
