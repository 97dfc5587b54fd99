/*
 * Runs the quenzar-cli this build made as a separate process and hands back what it wrote to
 * standard output and standard error, with its exit code. Standard input always comes from the
 * null device. The two output streams go to fresh temporary files that are read back and deleted
 * once the child has exited. On Windows the child gets a quoted command line through
 * CreateProcessW, and the requested environment variables are set in this process only around the
 * start. On POSIX the child forks, then sets its environment, redirects its streams and may change
 * its user before execv. wait4 then gives the exit status and the peak memory.
 */
#include "cli_process.h"

#include "support/gbk.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#endif

namespace quenzar::testing {
namespace {

// Binary mode keeps CR LF bytes as the program wrote them. A file that cannot be opened reads as
// an empty string.
std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// QUENZAR_CLI_PATH is a macro the build defines, so the tests always run the program built
// alongside them.
std::string cliPath() { return QUENZAR_CLI_PATH; }

#ifdef _WIN32
std::string messageBytes(std::string_view utf8) {
  // Falls back to the ANSI code page when no console output code page is reported (0).
  const UINT console = GetConsoleOutputCP();
  const UINT codePage = console != 0 ? console : GetACP();
  // Both of these Windows code pages are treated as GBK here. Any other code page leaves the UTF-8
  // text as it is.
  const std::string bytes = codePage == 936 || codePage == 54936 ? gbk(utf8) : std::string(utf8);
  std::string out;
  for (const char c : bytes) {
    // Every LF gains a CR in front of it, as Windows text-mode output writes it. For example,
    // "a\nb" becomes "a\r\nb".
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
#else
std::string messageBytes(std::string_view utf8) { return std::string(utf8); }
#endif

#ifdef _WIN32

namespace {

std::wstring wide(const std::string& utf8) {
  // The first call, with no buffer, returns the length needed in wide characters. The second call
  // fills a string of exactly that length.
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

// The command line as the C library splits it again: quotes around each
// argument, inner quotes escaped (the tests pass no backslashes before them).
std::wstring commandLine(const std::vector<std::string>& args) {
  // The program path is quoted as well, so a path containing spaces stays one argument.
  std::wstring line = L"\"" + wide(cliPath()) + L"\"";
  for (const std::string& arg : args) {
    line += L" \"";
    for (const wchar_t c : wide(arg)) {
      // A backslash before each inner quote keeps it inside the argument when the child's C
      // library splits the line. For example, a"b is passed as "a\"b".
      if (c == L'"') line += L'\\';
      line += c;
    }
    line += L"\"";
  }
  return line;
}

HANDLE inheritable(const std::wstring& path, DWORD access, DWORD creation) {
  // bInheritHandle is TRUE, so these handles reach the child. CreateProcessW's own inherit flag
  // below is TRUE as well.
  SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
  return CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security, creation,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

}  // namespace

CliRun runCli(const std::vector<std::string>& args, const CliOptions& options) {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  wchar_t outName[MAX_PATH + 1], errName[MAX_PATH + 1];
  // GetTempFileNameW with 0 creates an empty file with a unique name in the temporary folder. Both
  // files exist from here on, even when the output goes to NUL.
  GetTempFileNameW(folder, L"qco", 0, outName);
  GetTempFileNameW(folder, L"qce", 0, errName);
  const HANDLE out = options.discardOutput ? inheritable(L"NUL", GENERIC_WRITE, OPEN_EXISTING)
                                           : inheritable(outName, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE err = inheritable(errName, GENERIC_WRITE, CREATE_ALWAYS);
  const HANDLE in = inheritable(L"NUL", GENERIC_READ, OPEN_EXISTING);
  // CreateProcessW below is given no environment block, so the child inherits this process's
  // environment. That is why the variables are set here and removed once the start has been tried.
  for (const auto& [name, value] : options.environment) SetEnvironmentVariableW(wide(name).c_str(), wide(value).c_str());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in;
  startup.hStdOutput = out;
  startup.hStdError = err;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine(args);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  for (const auto& [name, value] : options.environment) SetEnvironmentVariableW(wide(name).c_str(), nullptr);
  // The child holds its own inherited copies of these handles. The parent closes its copies
  // whether or not the start succeeded, so nothing leaks before the throw below.
  CloseHandle(out);
  CloseHandle(err);
  CloseHandle(in);
  if (!started) throw std::runtime_error("quenzar-cli could not be started");
  // Waits without a timeout. A child that never exits hangs the test.
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 0;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CliRun run;
  run.exitCode = static_cast<int>(code);
  // Keeps only the low byte of each wide character. This reproduces a path made of ASCII
  // characters, which readWhole then opens.
  const auto narrow = [](const wchar_t* path) {
    std::string bytes;
    for (const wchar_t* c = path; *c != 0; ++c) bytes += static_cast<char>(*c);
    return bytes;
  };
  // When output is discarded, the empty file created for it is never read, only deleted.
  run.out = options.discardOutput ? std::string() : readWhole(narrow(outName));
  run.err = readWhole(narrow(errName));
  DeleteFileW(outName);
  DeleteFileW(errName);
  return run;
}

#else

CliRun runCli(const std::vector<std::string>& args, const CliOptions& options) {
  char outName[] = "/tmp/quenzar-cli-out-XXXXXX";
  char errName[] = "/tmp/quenzar-cli-err-XXXXXX";
  // mkstemp creates and opens a unique file, replacing the XXXXXX in the array in place.
  // Afterwards outName holds the real path used for reading and unlinking.
  const int out = options.discardOutput ? ::open("/dev/null", O_WRONLY) : ::mkstemp(outName);
  const int err = ::mkstemp(errName);
  // Checked before the fork, so no child ever starts without its streams.
  if (out < 0 || err < 0) throw std::runtime_error("no temporary files for the output");
  const pid_t child = ::fork();
  if (child == 0) {
    // The environment is changed only in the child, after fork, so the test process's own
    // environment stays unchanged.
    for (const auto& [name, value] : options.environment) ::setenv(name.c_str(), value.c_str(), 1);
    const int in = ::open("/dev/null", O_RDONLY);
    ::dup2(in, STDIN_FILENO);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    // Closed after dup2, so the program starts with descriptor 1 closed, as a shell's >&- leaves
    // it.
    if (options.closeOutput) ::close(STDOUT_FILENO);
    // setgid must come first, because once the user id is no longer the superuser the group can't
    // be changed. The same number serves as both ids. Any failure exits with 126, before the
    // program runs.
    if (options.userId >= 0 && (::setgid(static_cast<gid_t>(options.userId)) != 0 ||
                                ::setuid(static_cast<uid_t>(options.userId)) != 0)) {
      ::_exit(126);
    }
    // execv needs a null-terminated array of char*. The const_casts are needed because execv does
    // not write through them.
    std::vector<char*> argv{const_cast<char*>(QUENZAR_CLI_PATH)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(out);
  ::close(err);
  int status = 0;
  // wait4 fills this with the child's resource use, of which only ru_maxrss is kept.
  struct rusage usage {};
  ::wait4(child, &status, 0, &usage);
  CliRun run;
  // A child killed by a signal is reported as 128 plus the signal number, as shells report it. For
  // example, SIGINT (2) gives 130.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // On Linux, ru_maxrss is counted in kibibytes.
  run.peakKiB = usage.ru_maxrss;
  // With discardOutput, mkstemp never ran, so outName still holds its template and is neither read
  // nor unlinked.
  if (!options.discardOutput) run.out = readWhole(outName);
  run.err = readWhole(errName);
  if (!options.discardOutput) ::unlink(outName);
  ::unlink(errName);
  return run;
}

#endif

}  // namespace quenzar::testing
