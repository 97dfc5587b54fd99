#pragma once
// The page as the WebAssembly side sees it: every call that crosses into the
// page's script (page/page.js) is made here and nowhere else. Controls are
// addressed by their index in the layout's control list; texts cross as
// UTF-16, which the page holds.
//
// The calls marked "waits" give the page back to the browser until the user
// has answered (Asyncify unwinds the stack and rewinds it afterwards), so a
// handler that calls them stays an ordinary procedure.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "seam/desktop.h"
#include "window/window_layout.h"

namespace quenzar::web::page {

inline constexpr int kNoControl = -1;

// The window's frame and caption.
void createWindow(std::u16string_view title, int outerWidth, int outerHeight);
// The tool window's panel: its frame and caption, beside the window; the
// controls created after it without a parent go into it.
void createPanel(std::u16string_view title, int outerWidth, int outerHeight);
// The panel is complete: its tabs are made, and a link's inputs (after the
// page address's #) are taken once the program is ready.
void showPanel(int firstFocus);
// One control, in list order; parent is the index of its group box or
// kNoControl. height is the height it is drawn with (the number boxes' rule).
void createControl(int index, const ControlLayout& control, int parent, int height);
// Where Tab, Shift+Tab and the arrow keys go from this control.
void setKeyboardOrder(int index, int next, int previous, int nextRadio, int previousRadio);
// Shows the window and gives the focus to the control.
void showWindow(int firstFocus);
// The program has ended (after a fatal start-up error): no window is left.
void endProgram();

// The text of an edit box as shown (a multi-line box's breaks as LF).
// Throws std::bad_alloc when the memory for it cannot be had.
std::u16string text(int index);
// Replaces the whole text, caret at the start, nothing selected.
void setText(int index, std::u16string_view text);
// Adds the text at the end of a single-line box. (A multi-line box is the
// program's own ResultsBox, which the page only draws.)
void appendToEnd(int index, std::u16string_view text);
bool isChecked(int index);
// Puts the text on the browser's clipboard.
void copyText(std::u16string_view text);
// The caption line and the document's title.
void setTitle(std::u16string_view title);

// The advance of a character in a multi-line box's font, in CSS pixels, as
// the page draws it.
int measureCharacter(int index, char16_t character);
// A multi-line box has changed: the page draws it again with its next frame.
void boxChanged(int index);

// Waits: gives the page back to the browser for a moment, to draw a frame
// that has come due.
void drawOnce();
// Waits: a modal box with the text, its title, an 确定 button, until closed.
void showMessageBox(std::u16string_view text, std::u16string_view title, bool errorIcon);

struct SaveDialog {
  std::u16string title;
  std::u16string proposedName;  // the default extension already applied
  std::vector<std::pair<std::u16string, std::u16string>> filters;  // (description, pattern)
  int selectedFilter = 0;  // counted from 1; 0 when there are no filters
  std::u16string defaultExtension;
};
// Waits: the browser's save-file picker where it has one, else the page's
// own save dialog. The chosen file's name, or nothing when cancelled.
std::optional<std::u16string> showSaveDialog(const SaveDialog& dialog);

enum class WriteResult : int {
  written = 0,
  notAllowed = 1,  // the browser or the user refused the write
  inUse = 2,       // the file is locked by another program
  failed = 3,      // anything else; the old file stays as it was
};
// Waits: writes the bytes as the file chosen last under that name (through
// the picker's handle), or hands them to the browser as a download.
WriteResult writeFile(std::u16string_view name, std::string_view bytes);

LocalTime localTime();
// The device's memory in bytes where the browser tells it, else 0.
std::uint64_t deviceMemory();
}  // namespace quenzar::web::page
