/*
 * Forwards each page:: call to a QuenzarPage method in the page's script, one EM_JS function per
 * call, and converts the program's types on the way. UTF-16 texts cross as a pointer and a count
 * of units, which QuenzarPage.utf16 reads, so they need no terminator. Layout strings cross as
 * null-terminated UTF-8 for UTF8ToString. Texts coming back arrive in a block the page allocated,
 * which takeText copies out and frees. The EM_ASYNC_JS functions await the page, so their wrappers
 * return only once the page has answered.
 */
#include "web/page_bridge.h"

#include <emscripten/em_js.h>
#include <emscripten/em_macros.h>

#include <cstdlib>
#include <cstring>
#include <new>

// The page's side of each call is a method of QuenzarPage (page/page.js).
// A text coming back from the page is one allocation: its length in UTF-16
// units, then the units; it belongs to the caller. A null pointer means the
// allocation failed, or for the save dialog that it was cancelled.

// clang-format off
EM_JS(void, quenzar_page_create_window, (const char16_t* title, int length, int width, int height), {
  QuenzarPage.createWindow(QuenzarPage.utf16(title, length), width, height);
});
// Each flag crosses as an int that the page turns into a boolean with !!, so any nonzero value
// reads as true; the two colours cross packed as 0xRRGGBB by packColour.
EM_JS(void, quenzar_page_create_control,
      (int index, int kind, const char* name, int parent, int left, int top, int width,
       int height, const char* text, int checked, int visible, int tabStop, int multiLine,
       int scrollBar, int centred, int textColour, int backColour, const char* face, int pixelHeight, int bold,
       const char* typed), {
  QuenzarPage.createControl({
    index: index, kind: kind, name: UTF8ToString(name), parent: parent,
    left: left, top: top, width: width, height: height, text: UTF8ToString(text),
    checked: !!checked, visible: !!visible, tabStop: !!tabStop, multiLine: !!multiLine,
    verticalScrollBar: !!scrollBar, centred: !!centred, textColour: textColour, backColour: backColour,
    face: UTF8ToString(face), pixelHeight: pixelHeight, bold: !!bold,
    typed: UTF8ToString(typed)
  });
});
EM_JS(void, quenzar_page_create_panel, (const char16_t* title, int length, int width, int height), {
  QuenzarPage.createPanel(QuenzarPage.utf16(title, length), width, height);
});
EM_JS(void, quenzar_page_show_panel, (int firstFocus), { QuenzarPage.showPanel(firstFocus); });
// The items cross as one UTF-8 text joined by line feeds, which the page splits back into a list.
EM_JS(void, quenzar_page_set_items, (int index, const char* items), {
  QuenzarPage.setItems(index, UTF8ToString(items).split('\n'));
});
EM_JS(void, quenzar_page_keyboard_order,
      (int index, int next, int previous, int nextRadio, int previousRadio), {
  QuenzarPage.setKeyboardOrder(index, next, previous, nextRadio, previousRadio);
});
EM_JS(void, quenzar_page_show_window, (int firstFocus), { QuenzarPage.showWindow(firstFocus); });
EM_JS(void, quenzar_page_end_program, (), { QuenzarPage.endProgram(); });
EM_JS(char16_t*, quenzar_page_text, (int index), {
  return QuenzarPage.allocUtf16(QuenzarPage.text(index));
});
EM_JS(void, quenzar_page_set_text, (int index, const char16_t* text, int length), {
  QuenzarPage.setText(index, QuenzarPage.utf16(text, length));
});
EM_JS(void, quenzar_page_append, (int index, const char16_t* text, int length), {
  QuenzarPage.appendToEnd(index, QuenzarPage.utf16(text, length));
});
EM_JS(int, quenzar_page_measure, (int index, int character), {
  return QuenzarPage.measureCharacter(index, character);
});
EM_JS(void, quenzar_page_box_changed, (int index), { QuenzarPage.boxChanged(index); });
EM_JS(int, quenzar_page_is_checked, (int index), { return QuenzarPage.isChecked(index) ? 1 : 0; });
EM_JS(void, quenzar_page_copy_text, (const char16_t* text, int length), {
  QuenzarPage.copyText(QuenzarPage.utf16(text, length));
});
EM_JS(void, quenzar_page_set_title, (const char16_t* title, int length), {
  QuenzarPage.setTitle(QuenzarPage.utf16(title, length));
});
EM_ASYNC_JS(void, quenzar_page_draw_once, (), { await QuenzarPage.drawOnce(); });
EM_ASYNC_JS(void, quenzar_page_message_box,
            (const char16_t* text, int textLength, const char16_t* title, int titleLength,
             int errorIcon), {
  await QuenzarPage.showMessageBox(QuenzarPage.utf16(text, textLength),
                                   QuenzarPage.utf16(title, titleLength), !!errorIcon);
});
// A null name from the dialog becomes a null pointer, which showSaveDialog turns into an empty
// optional.
EM_ASYNC_JS(char16_t*, quenzar_page_save_dialog, (const char16_t* request, int length), {
  const name = await QuenzarPage.showSaveDialog(JSON.parse(QuenzarPage.utf16(request, length)));
  return name === null ? 0 : QuenzarPage.allocUtf16(name);
});
EM_ASYNC_JS(int, quenzar_page_write_file,
            (const char16_t* name, int nameLength, const char* bytes, int byteCount), {
  // A copy: the heap is only lent for the length of the call.
  const data = HEAPU8.slice(bytes, bytes + byteCount);
  return await QuenzarPage.writeFile(QuenzarPage.utf16(name, nameLength), data);
});
// parts is a byte address in the heap, and shifted right by two it indexes HEAP32: a pointer of
// 1024 puts the year in slot 256. The month is raised by one because Date counts months from zero.
EM_JS(void, quenzar_page_local_time, (int* parts), {
  const now = new Date();
  const values = [now.getFullYear(), now.getMonth() + 1, now.getDate(),
                  now.getHours(), now.getMinutes(), now.getSeconds()];
  for (let i = 0; i < values.length; ++i) HEAP32[(parts >> 2) + i] = values[i];
});
EM_JS(double, quenzar_page_device_memory, (), { return QuenzarPage.deviceMemory(); });
// clang-format on

namespace quenzar::web::page {
namespace {

// Lengths cross as an int counting UTF-16 units, not bytes.
int sizeOf(std::u16string_view text) { return static_cast<int>(text.size()); }

// A null block, which the page returns when its allocation fails, is thrown as std::bad_alloc. The
// first two char16_t units hold the int32 length, so the text begins at block + 2: for "ab" the
// block is four units, the length 2 in units 0 and 1, then 'a' and 'b'. The text is copied out
// before the block is freed.
std::u16string takeText(char16_t* block) {
  if (block == nullptr) throw std::bad_alloc();
  std::int32_t length = 0;
  std::memcpy(&length, block, sizeof length);
  std::u16string text(block + 2, static_cast<std::size_t>(length));
  std::free(block);
  return text;
}

// Each part is shifted into its own byte of 0xRRGGBB: red 255, green 128 and blue 0 give 0xFF8000,
// which is 16744448.
int packColour(Rgb rgb) { return rgb.red << 16 | rgb.green << 8 | rgb.blue; }

// The dialog request as JSON, for the page to read in one piece.
void appendJsonString(std::u16string& json, std::u16string_view text) {
  json += u'"';
  for (const char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      json += u'\\';
      json += c;
    } else if (c < 0x20) {
      static constexpr char16_t kHex[] = u"0123456789abcdef";
      json += u"\\u00";
      json += kHex[c >> 4];
      json += kHex[c & 0xF];
    } else {
      json += c;
    }
  }
  json += u'"';
}

std::u16string requestJson(const SaveDialog& dialog) {
  // One filter ("Text", "*.txt") selected as 1 ends the object as
  // "selectedFilter":1,"filters":[["Text","*.txt"]]}.
  std::u16string json = u"{\"title\":";
  appendJsonString(json, dialog.title);
  json += u",\"proposedName\":";
  appendJsonString(json, dialog.proposedName);
  json += u",\"defaultExtension\":";
  appendJsonString(json, dialog.defaultExtension);
  json += u",\"selectedFilter\":";
  // to_string gives ASCII digits, and a minus sign for a negative number, so each char widens to
  // the same UTF-16 unit.
  for (const char c : std::to_string(dialog.selectedFilter)) json += static_cast<char16_t>(c);
  json += u",\"filters\":[";
  for (std::size_t i = 0; i < dialog.filters.size(); ++i) {
    if (i > 0) json += u',';
    json += u'[';
    appendJsonString(json, dialog.filters[i].first);
    json += u',';
    appendJsonString(json, dialog.filters[i].second);
    json += u']';
  }
  json += u"]}";
  return json;
}

}  // namespace

void createWindow(std::u16string_view title, int outerWidth, int outerHeight) {
  quenzar_page_create_window(title.data(), sizeOf(title), outerWidth, outerHeight);
}

void createControl(int index, const ControlLayout& control, int parent, int height) {
  // The layout's texts are copied into std::string so that c_str() gives the null-terminated UTF-8
  // that UTF8ToString reads; the copies live until the call returns.
  const std::string name(control.name);
  const std::string text(control.text);
  const std::string face(control.edit.font.face);
  const std::string typed(control.edit.typedCharacters);
  quenzar_page_create_control(
      index, static_cast<int>(control.kind), name.c_str(), parent, control.left, control.top,
      control.width, height, text.c_str(), control.checked, control.visible, control.tabStop,
      control.edit.multiLine, control.edit.verticalScrollBar, control.edit.align == TextAlign::centre,
      packColour(control.edit.textColour), packColour(control.edit.backColour), face.c_str(),
      control.edit.font.pixelHeight, control.edit.font.bold, typed.c_str());
  // Only a drop-down gets items. The trailing line feed is taken off so that the page's split
  // yields the items without an extra empty one.
  if (control.kind == ControlKind::dropDown) {
    std::string items;
    for (const std::string_view item : control.items) (items += item) += '\n';
    if (!items.empty()) items.pop_back();
    quenzar_page_set_items(index, items.c_str());
  }
}

void createPanel(std::u16string_view title, int outerWidth, int outerHeight) {
  quenzar_page_create_panel(title.data(), sizeOf(title), outerWidth, outerHeight);
}

void showPanel(int firstFocus) { quenzar_page_show_panel(firstFocus); }

void setKeyboardOrder(int index, int next, int previous, int nextRadio, int previousRadio) {
  quenzar_page_keyboard_order(index, next, previous, nextRadio, previousRadio);
}

void showWindow(int firstFocus) { quenzar_page_show_window(firstFocus); }
void endProgram() { quenzar_page_end_program(); }

std::u16string text(int index) { return takeText(quenzar_page_text(index)); }

void setText(int index, std::u16string_view text) {
  quenzar_page_set_text(index, text.data(), sizeOf(text));
}

void appendToEnd(int index, std::u16string_view text) {
  quenzar_page_append(index, text.data(), sizeOf(text));
}

int measureCharacter(int index, char16_t character) { return quenzar_page_measure(index, character); }

void boxChanged(int index) { quenzar_page_box_changed(index); }

bool isChecked(int index) { return quenzar_page_is_checked(index) != 0; }

void setTitle(std::u16string_view title) { quenzar_page_set_title(title.data(), sizeOf(title)); }

void copyText(std::u16string_view text) { quenzar_page_copy_text(text.data(), sizeOf(text)); }

void drawOnce() { quenzar_page_draw_once(); }

void showMessageBox(std::u16string_view text, std::u16string_view title, bool errorIcon) {
  quenzar_page_message_box(text.data(), sizeOf(text), title.data(), sizeOf(title), errorIcon);
}

std::optional<std::u16string> showSaveDialog(const SaveDialog& dialog) {
  const std::u16string request = requestJson(dialog);
  char16_t* chosen = quenzar_page_save_dialog(request.data(), sizeOf(request));
  // A null pointer here means a cancelled dialog and returns before takeText, so a cancel never
  // throws std::bad_alloc.
  if (chosen == nullptr) return std::nullopt;
  return takeText(chosen);
}

WriteResult writeFile(std::u16string_view name, std::string_view bytes) {
  // The page's answer is cast straight to WriteResult, so the page must return one of the enum's
  // values 0 to 3.
  return static_cast<WriteResult>(quenzar_page_write_file(
      name.data(), sizeOf(name), bytes.data(), static_cast<int>(bytes.size())));
}

LocalTime localTime() {
  // The six slots are zero-filled before the page writes them. They come back as year, month from
  // 1, day, hour, minute and second, the order LocalTime is built in.
  int parts[6] = {};
  quenzar_page_local_time(parts);
  return {parts[0], parts[1], parts[2], parts[3], parts[4], parts[5]};
}

std::uint64_t deviceMemory() {
  const double device = quenzar_page_device_memory();
  // Any value not above zero, NaN included, gives 0; a fractional count is truncated by the
  // conversion.
  return device > 0 ? static_cast<std::uint64_t>(device) : 0;
}

}  // namespace quenzar::web::page
