#pragma once
// The description of a window as plain constant data: the window's own
// settings, its event bindings and an ordered list of controls. The builder
// turns any such description into real widgets; nothing here knows a toolkit.
//
// The order of the control list matters three times over:
//  - stacking: among the children of one parent, an earlier control lies above
//    every later one;
//  - Tab order: with equal tabOrder keys the list is walked backwards, so the
//    last focusable entry comes first;
//  - first focus: the first control of that Tab order.
//
// Control texts are UTF-8 literals; they become GBK only at the control
// access edge. A file dialog holder carries the save's dialog settings, which
// are GBK (results/save_dialog_request.h).

#include <cstdint>
#include <span>
#include <string_view>

#include "results/save_dialog_request.h"

namespace quenzar {

enum class ControlKind {
  mainWindow,   // only as the window itself, never as an entry of the list
  editBox,
  groupBox,
  label,
  button,
  radioButton,
  fileDialog,   // a holder of dialog settings: no widget, no place, no focus
  dropDown,     // a list that drops down; its text is the chosen item, one of items
  codeBox,      // a read-only multi-line box of program text: lines kept whole, scrolled both ways
  pages,        // a set of pages with a tab each; holds only pages
  page,         // one page of a set (parent: the pages), its tab's caption as text
};

// The events a binding can name. Each carries no arguments.
enum class ControlEvent {
  created,      // the main window, once, after every control exists
  clicked,      // buttons and radio buttons: mouse click or Space
  textChanged,  // edit boxes: every user change, and once per setText;
                // drop-down lists: every change of the chosen item
};

// Handlers take no arguments and return nothing; they read their inputs
// from the controls and write their results back into them.
using Handler = void (*)();

// An event bound to the handler procedure itself; its name is kept beside
// it for messages and tests. Write bindings with QUENZAR_BIND, which names
// the procedure once, so a misspelt handler does not compile.
struct EventBinding {
  ControlEvent event{};
  Handler handler = nullptr;
  std::string_view handlerName{};
};

#define QUENZAR_BIND(event, procedure) \
  ::quenzar::EventBinding { (event), &(procedure), #procedure }

struct Rgb {
  std::uint8_t red, green, blue;
};

// face empty means the desktop's default GUI font; then pixelHeight and bold
// are ignored.
struct FontChoice {
  std::string_view face{};
  int pixelHeight = 0;  // character (em) height, not cell height
  bool bold = false;
};

enum class TextAlign { left, centre };

struct EditBoxSettings {
  bool multiLine = false;  // wraps at the right edge, Enter breaks the line
  bool verticalScrollBar = false;
  TextAlign align = TextAlign::left;
  Rgb textColour{0, 0, 0};
  Rgb backColour{255, 255, 255};
  FontChoice font{};
  // Characters at or above U+0020 that typing may enter; empty lets all
  // through. Control characters always pass, and pasting is never filtered.
  std::string_view typedCharacters{};
};

struct ControlLayout {
  ControlKind kind{};
  std::string_view name{};  // unique in the window; handlers address controls by it
  int left = 0, top = 0, width = 0, height = 0;  // relative to the parent's client area
  std::string_view parent{};  // a group box, or empty for the main window
  bool visible = true;
  bool disabled = false;
  bool tabStop = true;
  int tabOrder = 0;  // smaller first; ties go by reverse list order
  std::span<const EventBinding> bindings{};
  // Kind settings. text is the initial text of an edit box, or the caption of
  // a label, group box, button or radio button.
  std::string_view text{};
  bool checked = false;  // radio buttons
  EditBoxSettings edit{};
  const FileDialogSettings* fileDialog = nullptr;
  // A drop-down list's items, UTF-8, in the order shown; text names the one
  // chosen first.
  std::span<const std::string_view> items{};
};

struct WindowLayout {
  std::string_view name{};  // how control access addresses the window (its title)
  std::string_view title{};
  int outerWidth = 0, outerHeight = 0;  // frame and caption included
  bool escCloses = false;
  // Enter in a one-line box or a drop-down list moves on as Tab does, the
  // way a small tool window whose answers follow the typing takes it; when
  // false Enter does nothing there.
  bool enterMovesOn = false;
  std::span<const EventBinding> bindings{};
  std::span<const ControlLayout> controls{};
};

// The entry called name, or nullptr.
const ControlLayout* findControl(const WindowLayout& layout, std::string_view name);

// Whether a control of this kind can hold the keyboard focus.
bool canTakeFocus(ControlKind kind);

}  // namespace quenzar
