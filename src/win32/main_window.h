#pragma once
// The top-level window built from a layout, on the Windows API: it owns the
// child windows, their fonts and brushes, the event dispatcher and the
// control access that handlers use. Every control is subclassed so that the
// keys no control claims (Tab, Shift+Tab, the arrows among the radio
// buttons, Enter and Esc) are handled the same wherever the focus is, and so
// that a numeric box sees each typed character before it takes it.

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "seam/control_access.h"
#include "win32/window_fonts.h"
#include "window/event_dispatch.h"
#include "window/title_pace.h"
#include "window/window_layout.h"

namespace quenzar::win32 {

struct Win32Control {
  const ControlLayout* layout;
  HWND hwnd;  // nullptr for a control without a window (a file dialog)
};

class Win32MainWindow {
 public:
  Win32MainWindow(const WindowLayout& layout, HandlerCall call);
  ~Win32MainWindow();
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  const WindowLayout& layout() const { return layout_; }
  EventDispatcher& dispatcher() { return dispatcher_; }
  HWND hwnd() const { return hwnd_; }
  // False once the window has been destroyed (closed by the user or Esc).
  bool isOpen() const { return hwnd_ != nullptr; }

  const std::vector<Win32Control>& controls() const { return controls_; }
  const Win32Control* control(std::string_view name) const;
  const Win32Control* control(HWND hwnd) const;
  HWND handle(std::string_view name) const;

  // The title as last set; it reaches the caption at the pace of
  // window/title_pace.h, and at the latest when the message loop runs again
  // or a box or dialog opens.
  const std::wstring& title() const { return title_; }
  void setTitle(std::wstring title);
  void handOverTitle();

  // Drop-down list: choose the item of that text (none matches: the
  // choice stays), then one text changed.
  void chooseItem(HWND list, const std::wstring& item);
  // Edit box: replace the whole text, caret at the start, then one text
  // changed. The box's own change notification is not passed on.
  void writeText(HWND box, const std::wstring& text);
  // Multi-line box: the text at the very end, scrolled into view, not
  // undoable; it goes into the control when the box is next looked at.
  bool appendToEnd(HWND box, std::wstring_view text);
  // The same in GBK, straight into the results box's own store (which
  // throws std::bad_alloc, with nothing added, when memory runs out).
  bool appendGbk(HWND box, std::string_view gbk);
  // The appended text that waits, into the box at once.
  void insertPending();
  void handOverPendingTitle();

  // Whether a page is the one its set shows.
  bool isCurrentPage(const Win32Control& page) const;
  // Shows the page at index of the set, hides the others.
  void showPage(HWND pages, int index);
  // The window's own event (created), with its controls the handlers'.
  void raiseWindowEvent(ControlEvent event);
  // An item at the end of the window's system menu; chosen, it calls
  // chosen. One item per window.
  void addSystemMenuItem(const std::wstring& text, std::function<void()> chosen);

  // The first control of the Tab order, or nullptr.
  HWND firstFocusControl() const;
  // From here on no event is dispatched, ever.
  void endEventsForGood();
  // As the one window handlers act on; a second window's control access
  // is theirs only while its own events run.
  void attachControlAccess(bool attached = true);

  // For the builder.
  bool create();
  void addControl(const Win32Control& control);
  // The font of a control: the layout's face, or a Chinese face where the
  // layout leaves it to the desktop's default GUI font; with room above 0
  // at a size whose line fits in room pixels.
  HFONT fontFor(const FontChoice& choice, int room = 0);
  int scaled(int pixels) const;

 private:
  static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  static LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM w, LPARAM l,
                                      UINT_PTR id, DWORD_PTR self);
  LRESULT handle(UINT message, WPARAM w, LPARAM l);
  LRESULT handleControl(HWND hwnd, UINT message, WPARAM w, LPARAM l);
  void onCommand(HWND from, WORD code);
  LRESULT colours(HWND from, HDC dc);
  bool handleNavigationKey(HWND focused, WPARAM key);
  bool turnPage(bool forward);
  bool acceptsTyped(const Win32Control& box, WPARAM character) const;
  void moveFocus(HWND from, bool forward);
  void raise(const Win32Control& control, ControlEvent event);

  const WindowLayout& layout_;
  EventDispatcher dispatcher_;
  HWND hwnd_ = nullptr;
  std::vector<Win32Control> controls_;
  std::vector<const ControlLayout*> tabOrder_;
  std::unique_ptr<Controls> controlAccess_;
  bool attached_ = false;
  std::function<void()> systemMenuChosen_;
  struct MadeFont {
    FontRequest request;
    HFONT font;
  };
  std::vector<MadeFont> fonts_;  // one per request, shared by the controls
  std::wstring guiFace_;
  bool guiFaceChosen_ = false;
  std::vector<HBRUSH> brushes_;
  int dpi_ = USER_DEFAULT_SCREEN_DPI;
  HWND lastFocus_ = nullptr;  // the control that had the focus at deactivation
  bool writing_ = false;      // a write of ours is under way: no change events
  std::wstring pending_;      // appended, not yet in the box
  HWND pendingBox_ = nullptr;
  bool inserting_ = false;
  std::wstring title_;
  bool titlePending_ = false;
  TitlePace titlePace_;
};

// Hands the latest title of every open window to its caption at once:
// before a box or dialog of the desktop takes over the screen.
void handOverPendingTitles();

}  // namespace quenzar::win32
