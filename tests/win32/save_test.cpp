// Saving: the desktop's all-or-nothing replacement on the real disk, the
// save buttons through it byte for byte, and one real save dialog.

#include <windows.h>
#include <commctrl.h>
#include <dlgs.h>

#include <fstream>
#include <sstream>

#include "platform/win32/replace_file.h"
#include "results/save_dialog_request.h"
#include "seam/control_access.h"
#include "seam/control_names.h"
#include "win32/save_progress.h"
#include "win32/win32_desktop.h"
#include "window/main_window_layout.h"
#include "window_fixture.h"

namespace quenzar::testing {
using namespace quenzar::win32;
namespace {

// A fresh folder of its own under the temporary folder, removed with its files.
class Folder {
 public:
  // Builds the folder name from the process id and a per-process counter, so two Folders in one
  // run, or two test runs at once, never share a folder; the trailing backslash lets operator/
  // just append a name.
  Folder() {
    wchar_t base[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, base);
    path_ = std::wstring(base) + L"quenzar-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
            std::to_wstring(counter()++) + L"\\";
    CreateDirectoryW(path_.c_str(), nullptr);
  }
  // Removes only the top level: each file is deleted and each subfolder is removed only if it is
  // empty, as the empty "sub" folder made below is.
  ~Folder() {
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do {
        const std::wstring name = path_ + found.cFileName;
        // DeleteFileW refuses a read-only file, so the attribute is cleared first; the tests leave
        // read-only files such as readonly.txt and old.txt behind.
        SetFileAttributesW(name.c_str(), FILE_ATTRIBUTE_NORMAL);
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
          RemoveDirectoryW(name.c_str());
        } else {
          DeleteFileW(name.c_str());
        }
      } while (FindNextFileW(search, &found));
      FindClose(search);
    }
    RemoveDirectoryW(path_.c_str());
  }
  std::wstring operator/(std::wstring_view name) const { return path_ + std::wstring(name); }
  const std::wstring& path() const { return path_; }
  // Used in failure messages: the entries are separated by spaces, including the "." and ".."
  // entries, and every non-ASCII character shows as '?' so the text prints as plain bytes.
  std::string names() const {
    std::string all;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return all;
    do {
      for (const wchar_t* c = found.cFileName; *c; ++c) all += *c < 0x80 ? static_cast<char>(*c) : '?';
      all += ' ';
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return all;
  }
  // The files in it, temporary ones included.
  int fileCount() const {
    int count = 0;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((path_ + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return 0;
    do {
      // Folders, including ".", ".." and "sub", are not counted, so after the first test the count
      // of 3 is 结果☃.txt, readonly.txt and held.txt.
      count += (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ? 0 : 1;
    } while (FindNextFileW(search, &found));
    FindClose(search);
    return count;
  }

 private:
  // A function-local static, so numbering starts at zero on first use and each new Folder takes
  // the next number.
  static int& counter() {
    static int next = 0;
    return next;
  }
  std::wstring path_;
};

std::string readFile(const std::wstring& path) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  // This marker matches none of the contents the tests expect, so a missing or locked file fails
  // the comparison with a readable value.
  if (file == INVALID_HANDLE_VALUE) return "(cannot read)";
  std::string bytes(static_cast<std::size_t>(GetFileSize(file, nullptr)), '\0');
  DWORD read = 0;
  ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  // Trims the buffer to the bytes actually read.
  bytes.resize(read);
  return bytes;
}

// Writes around the desktop, truncating any old file. On failure, the fatal ASSERT returns only
// from this helper, not from the calling test.
void writeDirectly(const std::wstring& path, std::string_view bytes) {
  const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, file);
  DWORD wrote = 0;
  WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr);
  CloseHandle(file);
}

// Copies unit by unit; on Windows wchar_t holds UTF-16, so each code unit carries over unchanged.
std::u16string u16(const std::wstring& text) { return {text.begin(), text.end()}; }

TEST(DesktopWrite, ReplacesWholeOrKeepsTheOldFile) {
  Folder folder;
  Win32Desktop desktop;
  std::string reason;
  // A new file, a name no code page holds, then the same file replaced by
  // a shorter text, then by nothing.
  const std::wstring target = folder / L"结果☃.txt";
  ASSERT_TRUE(desktop.writeFile(u16(target), "first line\r\nsecond\r\n", reason)) << reason;
  EXPECT_EQ("first line\r\nsecond\r\n", readFile(target));
  ASSERT_TRUE(desktop.writeFile(u16(target), gbk("晶振\r\n"), reason)) << reason;
  EXPECT_EQ(gbk("晶振\r\n"), readFile(target));
  // Writing nothing leaves an empty file, not a removed one.
  ASSERT_TRUE(desktop.writeFile(u16(target), "", reason)) << reason;
  EXPECT_EQ("", readFile(target));
  EXPECT_EQ(1, folder.fileCount());  // no temporary file left behind

  // what labels the case in messages; reason is the expected text, which is compared after
  // conversion to GBK.
  struct Failure {
    const char* what;
    std::wstring path;
    const char* reason;
  };
  const std::wstring readOnly = folder / L"readonly.txt";
  writeDirectly(readOnly, "old");
  SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY);
  const std::wstring held = folder / L"held.txt";
  writeDirectly(held, "old");
  CreateDirectoryW((folder / L"sub").c_str(), nullptr);
  const Failure failures[] = {
      {"read-only file", readOnly, "文件是只读的"},
      {"a folder", folder / L"sub", "这是一个文件夹，不是文件"},
      {"missing folder", folder / L"none\\x.txt", "文件夹不存在"},
  };
  for (const Failure& failure : failures) {
    // Cleared for each case, so a reason left by the previous case cannot make this one pass.
    reason.clear();
    EXPECT_FALSE(desktop.writeFile(u16(failure.path), "new", reason)) << failure.what;
    EXPECT_EQ(gbk(failure.reason), reason) << failure.what;
  }
  EXPECT_EQ("old", readFile(readOnly));
  // A file another program holds open without sharing is kept as it was.
  const HANDLE holder = CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(INVALID_HANDLE_VALUE, holder);
  reason.clear();
  EXPECT_FALSE(desktop.writeFile(u16(held), "new", reason));
  EXPECT_FALSE(reason.empty());
  // Closed before reading, because readFile's own open would otherwise be refused.
  CloseHandle(holder);
  EXPECT_EQ("old", readFile(held));
  EXPECT_EQ(3, folder.fileCount()) << folder.names();  // no temporary file left by the failures either
}

// A long save hears of each piece and writes every byte; its progress
// window comes only once the save looks like lasting a second or more,
// and goes with it.
TEST(DesktopWrite, LongSaveShowsItsProgressPieceByPiece) {
  Folder folder;
  // Two whole pieces plus 12345 bytes, so the last piece is partial. The 23-letter cycle does not
  // line up with the piece size, so a piece written at the wrong offset would change the bytes.
  std::string bytes(2 * kWritePiece + 12345, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>('a' + i % 23);
  std::vector<std::uint64_t> heard;
  std::string reason;
  ASSERT_TRUE(replaceFile(folder / L"long.txt", bytes, reason,
                          [&](std::uint64_t written, std::uint64_t total) {
                            EXPECT_EQ(bytes.size(), total);
                            heard.push_back(written);
                          }))
      << reason;
  // Each call reports the running total after a piece, ending at the full size rather than at 3 *
  // kWritePiece.
  EXPECT_EQ((std::vector<std::uint64_t>{kWritePiece, 2 * kWritePiece, bytes.size()}), heard);
  EXPECT_TRUE(readFile(folder / L"long.txt") == bytes);

  {
    SaveProgress quick;
    quick.update(10, 100);  // at once: too early to tell
    Sleep(300);
    quick.update(90, 100);  // 90 % after 0.3 s: over well within a second
    EXPECT_EQ(nullptr, quick.window());
  }
  HWND shown = nullptr;
  {
    SaveProgress slow;
    Sleep(300);
    slow.update(10, 100);  // 10 % after 0.3 s: about 3 s in all
    shown = slow.window();
    ASSERT_NE(nullptr, shown);
    EXPECT_TRUE(IsWindowVisible(shown));
    EXPECT_EQ(wide("保存结果"), windowText(shown));
    const HWND bar = FindWindowExW(shown, nullptr, PROGRESS_CLASSW, nullptr);
    EXPECT_EQ(100, SendMessageW(bar, PBM_GETPOS, 0, 0));
  }
  // Leaving the scope destroyed slow, and with it the window, so the old handle no longer names a
  // window.
  EXPECT_FALSE(IsWindow(shown));
}

using SaveWindowTest = RunWindowTest;

TEST_F(SaveWindowTest, EitherButtonWritesTheBoxByteForByteAndTheNextDialogProposesThePath) {
  Folder folder;
  Win32Desktop real;
  // Writes go to the real disk through real, while the dialogs and boxes stay on the fake desktop
  // and are answered from desktop.answers.
  desktop.realFiles = &real;
  click("开始计算1");  // 方式0 with 24 MHz: 256 lines
  focus("编辑框1");
  typeText(L"备注");  // the user's own text is saved with the rest
  const std::wstring target = folder / L"表.txt";
  const ChosenFile chosen{u16(target), gbk("(path)")};
  // One answer for each of the two save clicks below.
  desktop.answers = {chosen, chosen};
  click("保存结果");
  const std::string box = getText("编辑框1");
  // The 4 extra bytes are the two typed characters 备注, at 2 GBK bytes each.
  EXPECT_EQ(14081u + 4u, box.size());
  EXPECT_EQ(box, readFile(target));
  writeDirectly(target, "something else, longer than nothing at all");
  click("保存结果1");
  EXPECT_EQ(box, readFile(target));
  ASSERT_EQ(2u, desktop.requests.size());
  // The second dialog request carries the path chosen in the first.
  EXPECT_EQ(u16(target), desktop.requests[1].lastPath);
  EXPECT_TRUE(desktop.boxes.size() == 1);  // only the run's completion box
}

TEST_F(SaveWindowTest, FailedSaveKeepsTheOldFileAndSaysWhyInOneBox) {
  Folder folder;
  Win32Desktop real;
  desktop.realFiles = &real;
  const std::wstring target = folder / L"old.txt";
  writeDirectly(target, "old content");
  SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_READONLY);
  setText("编辑框1", "new");
  // The display text differs from the real path, so the check below shows that the box names the
  // file by its display text.
  desktop.answers = {ChosenFile{u16(target), gbk("C:\\old.txt")}};
  click("保存结果");
  EXPECT_EQ("old content", readFile(target));
  ASSERT_EQ(1u, desktop.boxes.size());
  EXPECT_EQ(gbk("保存结果"), desktop.boxes[0].gbkTitle);
  EXPECT_EQ(BoxIcon::error, desktop.boxes[0].icon);
  EXPECT_NE(std::string::npos, desktop.boxes[0].gbkText.find(gbk("C:\\old.txt")));
  EXPECT_NE(std::string::npos, desktop.boxes[0].gbkText.find(gbk("文件是只读的")));
}

// The real dialog, answered by a timer on the dialog's own message loop:
// the name typed without an extension, then Save, then Yes to replacing.
struct DialogScript {
  std::wstring typedName;
  std::wstring title, fileType;
  bool askedToReplace = false;
  HWND dialog = nullptr;
};
// A global, because the timer and the enumeration callbacks below are given no data of the test's
// own.
DialogScript* script = nullptr;

BOOL CALLBACK findDialog(HWND hwnd, LPARAM) {
  wchar_t className[16] = {};
  GetClassNameW(hwnd, className, 16);
  // #32770 is the class of system dialogs. Both the save dialog and the replace prompt have this
  // class, and hidden ones are skipped.
  if (std::wstring(className) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
  if (script->dialog == nullptr && windowText(hwnd) == wide("保存结果")) {
    script->dialog = hwnd;
    script->title = windowText(hwnd);
    wchar_t type[64] = {};
    // cmb1 is the file type list. The name is typed into cmb13 where the dialog has it, otherwise
    // into edt1.
    const HWND types = GetDlgItem(hwnd, cmb1);
    SendMessageW(types, CB_GETLBTEXT, SendMessageW(types, CB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(type));
    script->fileType = type;
    HWND name = GetDlgItem(hwnd, cmb13);
    if (name == nullptr) name = GetDlgItem(hwnd, edt1);
    SetWindowTextW(name, script->typedName.c_str());
    // Posting IDOK acts as a click on Save; returning FALSE stops the enumeration until the next
    // tick.
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDOK)));
    return FALSE;
  }
  // The replace prompt is a dialog owned by the save dialog, and it is answered Yes.
  if (hwnd != script->dialog && GetWindow(hwnd, GW_OWNER) == script->dialog) {
    script->askedToReplace = true;
    PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDYES, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hwnd, IDYES)));
    return FALSE;
  }
  return TRUE;
}

void CALLBACK answerDialog(HWND, UINT, UINT_PTR, DWORD) {
  EnumThreadWindows(GetCurrentThreadId(), findDialog, 0);
}

TEST_F(WindowTest, RealDialogTakesTheSettingsAddsTheExtensionAndAsksBeforeReplacing) {
  Folder folder;
  // The existing out.txt is what makes the dialog ask before replacing.
  writeDirectly(folder / L"out.txt", "old");
  Win32Desktop real;
  SaveDialogRequest request = saveDialogRequest(*findControl(mainWindowLayout(), "通用对话框1")->fileDialog);
  request.initialFolder = gbk(std::string(folder.path().begin(), folder.path().end()));
  DialogScript answers;
  answers.typedName = L"out";
  script = &answers;
  focus("保存结果");
  // A thread timer with no window fires in any message loop on this thread, including the dialog's
  // modal loop. The first ticks fill in the name and click Save; a later tick answers the prompt.
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, answerDialog);
  const std::optional<ChosenFile> chosen = real.showSaveDialog(request);
  KillTimer(nullptr, timer);
  ASSERT_TRUE(chosen.has_value());
  // Only "out" was typed; the dialog added the extension.
  EXPECT_EQ(u16(folder / L"out.txt"), chosen->path);
  EXPECT_EQ(wide("保存结果"), answers.title);
  EXPECT_EQ(wide("文本文档"), answers.fileType);
  EXPECT_TRUE(answers.askedToReplace);
  EXPECT_EQ("保存结果", focusedName());  // the focus came back
  EXPECT_TRUE(IsWindowEnabled(window->hwnd()));
}

}  // namespace
}  // namespace quenzar::testing
