#pragma once
// The desktop around the window: modal boxes, the save dialog, the disk and
// the clock. The shell attaches the real one once at start-up; tests attach
// a fake that records what was asked and answers at once. All texts are GBK,
// except the paths of files, which keep the platform's own form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quenzar {

enum class BoxIcon { none, error };

// The local wall-clock time, to the whole second.
struct LocalTime {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0;
};

// A file the user chose in the save dialog. The path stays in the form the
// platform's dialogs and file system use (UTF-16), so that any name reaches
// the disk, and comes back as the next proposal, exactly as picked; a round
// trip through GBK would change some characters and lose others. gbkPath
// is the same path as the window's texts show it (in the save error box).
struct ChosenFile {
  std::u16string path;
  std::string gbkPath;
};

// What the save dialog is asked to show; empty means "none given".
struct SaveDialogRequest {
  std::string title;
  std::string fileName;      // the settings' proposed name, GBK
  std::u16string lastPath;   // the full path chosen last, proposed instead
  std::vector<std::pair<std::string, std::string>> filters;  // (description, pattern)
  int selectedFilter = 0;  // 1-based index into filters; 0 when there are none
  std::string initialFolder;
  std::string defaultExtension;  // with its leading point, such as ".txt"
  bool overwritePrompt = false;
};

class Desktop {
 public:
  virtual ~Desktop() = default;

  // A box with an OK button and no owner, modal for the whole program;
  // returns when the user has closed it. Lines of text end in CR LF.
  virtual void showMessageBox(std::string_view gbkText, std::string_view gbkTitle,
                              BoxIcon icon) = 0;
  // Modal to the main window; the keyboard focus goes back to the control
  // that had it. The chosen file, or nothing when the user cancelled or
  // the dialog failed.
  virtual std::optional<ChosenFile> showSaveDialog(const SaveDialogRequest& request) = 0;
  // Replaces the file at path with bytes. On failure gbkReason says why, in
  // the window's language, and the old file is kept whole wherever the
  // platform allows a replacement beside it.
  virtual bool writeFile(std::u16string_view path, std::string_view bytes,
                         std::string& gbkReason) = 0;
  // Puts a text on the system's clipboard, for other programs to paste.
  virtual void copyText(std::string_view gbkText) = 0;
  virtual LocalTime localTime() = 0;
  // Bytes of memory the program may use: the machine's physical memory, or
  // less when the process is limited to less.
  virtual std::uint64_t usableMemory() = 0;
};

// The desktop that handlers use. Not owned; nullptr detaches.
void attachDesktop(Desktop* desktop);

// Attaches a desktop for the life of a scope, and no longer.
struct DesktopAttachment {
  explicit DesktopAttachment(Desktop* desktop) { attachDesktop(desktop); }
  ~DesktopAttachment() { attachDesktop(nullptr); }
  DesktopAttachment(const DesktopAttachment&) = delete;
  DesktopAttachment& operator=(const DesktopAttachment&) = delete;
};
Desktop& desktop();

}  // namespace quenzar
