#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "cli/interruption.h"
#include "cli/terminal.h"

namespace quenzar::cli {
namespace {

// SIGPIPE too: when the program reading the output has gone (head), the
// run ends as usual for a program in a pipe, with the progress line ended.
constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Read by the signal handler, so plain storage written with the signals
// blocked (InterruptionDeferred) or before they are caught, or a flag.
char fileToRemove[PATH_MAX + 1];
volatile sig_atomic_t progressLineOpen = 0;
char interruptedLine[256];  // in the terminal's encoding
std::size_t interruptedLineSize = 0;

// Back to the start of the line and blank to its end: the progress line
// goes. Only a terminal shows one.
constexpr char kClearLine[] = "\r\033[K";

// Only calls that are safe in a signal handler. The signal is then raised
// again with its default action, so the shell sees a program ended by it
// ($? is 130 after Ctrl+C) and a script around it stops as well. When
// the reader of the output has gone (SIGPIPE), nothing is said: that is
// how a pipe into head ends.
void onInterrupt(int signal) {
  if (fileToRemove[0] != '\0') ::unlink(fileToRemove);
  if (progressLineOpen != 0) (void)!::write(STDERR_FILENO, kClearLine, sizeof kClearLine - 1);
  if (signal != SIGPIPE) (void)!::write(STDERR_FILENO, interruptedLine, interruptedLineSize);
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

sigset_t interruptSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kSignals) sigaddset(&set, signal);
  return set;
}

sigset_t previousMask;
int deferrals = 0;

}  // namespace

void installInterruptHandling() {
  const std::string line = messageBytes(std::string("quenzar-cli: ") + kInterruptedMessage + "\n");
  interruptedLineSize = std::min(line.size(), sizeof interruptedLine);
  std::memcpy(interruptedLine, line.data(), interruptedLineSize);
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  action.sa_mask = interruptSignals();
  for (const int signal : kSignals) {
    struct sigaction old {};
    // A signal ignored by whoever started the program (nohup) stays ignored.
    if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

InterruptionDeferred::InterruptionDeferred() {
  if (deferrals++ == 0) {
    const sigset_t set = interruptSignals();
    ::sigprocmask(SIG_BLOCK, &set, &previousMask);
  }
}

InterruptionDeferred::~InterruptionDeferred() {
  if (--deferrals == 0) ::sigprocmask(SIG_SETMASK, &previousMask, nullptr);
}

void setFileToRemove(const NativePath& path) {
  if (path.size() >= sizeof fileToRemove) return;  // no such path reaches here
  std::memcpy(fileToRemove, path.c_str(), path.size() + 1);
}

void setProgressLineOpen(bool open) { progressLineOpen = open ? 1 : 0; }

}  // namespace quenzar::cli
