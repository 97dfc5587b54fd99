// The box apart from any toolkit: appends, the user's edits and their undo,
// the caret over GBK characters and wrapped rows, the selection, the
// clipboard, and what the view shows. A fake font: ASCII 6 pixels wide,
// Chinese 12; a box of 60 x 50 pixels with rows of 10, so 10 ASCII
// characters to a row and 5 rows to the box.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "box/text_box.h"
#include "support/gbk.h"

namespace quenzar::testing {
namespace {

class FakeClipboard : public BoxClipboard {
 public:
  void put(TextSnapshot text) override { held = ClipboardText{true, std::move(text), {}}; }
  std::optional<ClipboardText> get() override { return held; }
  bool hasText() override { return held.has_value(); }
  std::optional<ClipboardText> held;
};

class TextBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    box.setMeasure([](std::string_view character) { return character.size() == 2 ? 12 : 6; });
    box.setViewSize(60, 50, 10);
    box.setFocused(true);
  }
  // Keys as (key, shift, ctrl).
  void press(EditKey key, bool shift = false, bool ctrl = false) { box.pressKey(key, shift, ctrl); }
  std::string selected() const { return box.selection().toString(); }

  TextBox box;
  FakeClipboard clipboard;
};

TEST_F(TextBoxTest, AppendsGoToTheVeryEndAndDropTheUndoHistory) {
  box.type("typed");
  box.select(1, 3);  // the user's selection
  box.append("line 1\r\n");
  box.append("line 2\r\n");
  EXPECT_EQ("typedline 1\r\nline 2\r\n", box.text());
  EXPECT_EQ(box.size(), box.caret());
  EXPECT_FALSE(box.hasSelection());
  EXPECT_FALSE(box.canUndo());
  EXPECT_FALSE(box.run(EditCommand::undo, clipboard));
  EXPECT_EQ("typedline 1\r\nline 2\r\n", box.text());
  // Typed after the appends, kept by the next one.
  box.select(0, 0);
  box.type(gbk("备注"));
  box.append("line 3\r\n");
  EXPECT_EQ(gbk("备注") + "typedline 1\r\nline 2\r\nline 3\r\n", box.text());
}

TEST_F(TextBoxTest, AfterManyAppendsTheViewShowsTheEndWithTheCaret) {
  for (int i = 0; i < 10000; ++i) box.append("line " + std::to_string(i) + "\r\n");
  const std::vector<ShownRow> rows = box.shownRows();
  ASSERT_EQ(5u, rows.size());
  EXPECT_EQ("line 9999", rows[3].text);
  EXPECT_EQ("", rows[4].text);  // the empty line after the last CR LF, with the caret
  const CaretPlace caret = box.caretPlace();
  EXPECT_TRUE(caret.shown);
  EXPECT_EQ(40, caret.y);
  const ScrollBarState bar = box.scrollBar();
  EXPECT_EQ(9996u, bar.value);
  EXPECT_EQ(9996u, bar.maximum);
  EXPECT_EQ(5, bar.page);
  // The scroll bar and the wheel move the view, not the caret.
  box.scrollToLine(20);
  EXPECT_EQ("line 20", box.shownRows()[0].text);
  box.scrollRows(-3);
  EXPECT_EQ("line 17", box.shownRows()[0].text);
  EXPECT_FALSE(box.caretPlace().shown);
  box.scrollToLine(1u << 30);
  EXPECT_EQ(9996u, box.scrollBar().value);
  // A new text starts at the top.
  box.setText("x");
  EXPECT_EQ(0u, box.scrollBar().value);
  EXPECT_EQ(0u, box.caret());
}

TEST_F(TextBoxTest, TypingAndBackspacesUndoInStepsAndRedo) {
  for (const char* c : {"a", "b", "c"}) box.type(c);
  press(EditKey::left);
  box.type("X");  // a caret move ends the typing step
  EXPECT_EQ("abXc", box.text());
  press(EditKey::end);
  press(EditKey::backspace);
  press(EditKey::backspace);
  EXPECT_EQ("ab", box.text());
  struct Step {
    EditCommand command;
    const char* text;
  } steps[] = {{EditCommand::undo, "abXc"}, {EditCommand::undo, "abc"}, {EditCommand::undo, ""},
               {EditCommand::redo, "abc"},  {EditCommand::redo, "abXc"}, {EditCommand::redo, "ab"}};
  for (const Step& step : steps) {
    EXPECT_TRUE(box.run(step.command, clipboard));
    EXPECT_EQ(step.text, box.text());
  }
  EXPECT_FALSE(box.canRedo());
  // Undo puts back the selection that was replaced.
  box.select(0, 2);
  box.type("Z");
  box.run(EditCommand::undo, clipboard);
  EXPECT_EQ("ab", box.text());
  EXPECT_EQ("ab", selected());
}

TEST_F(TextBoxTest, EnterTypesCrLfAndTheCaretStepsOverWholeCharacters) {
  box.type(gbk("晶"));
  press(EditKey::enter);
  box.type("a");
  ASSERT_EQ(gbk("晶") + "\r\na", box.text());
  std::vector<std::uint64_t> visited{box.caret()};
  for (int i = 0; i < 4; ++i) {
    press(EditKey::left);
    visited.push_back(box.caret());
  }
  EXPECT_EQ((std::vector<std::uint64_t>{5, 4, 2, 0, 0}), visited);
  press(EditKey::right);
  press(EditKey::deleteForward);  // the whole line break
  EXPECT_EQ(gbk("晶") + "a", box.text());
  press(EditKey::right, true);
  EXPECT_EQ("a", selected());
}

TEST_F(TextBoxTest, KeysMoveTheCaretOverRowsWordsAndTheText) {
  // Rows of 10: "0123456789" "abcdefghij" and a second line "xy".
  box.setText("0123456789abcdefghij\r\nxy");
  struct Step {
    const char* name;
    EditKey key;
    bool shift, ctrl;
    std::uint64_t caret, anchor;
  } steps[] = {
      {"End stays on the wrapped row", EditKey::end, false, false, 10, 10},
      {"Down keeps the column", EditKey::down, false, false, 20, 20},
      {"Down onto a shorter line", EditKey::down, false, false, 24, 24},
      {"Up comes back to the goal column", EditKey::up, false, false, 20, 20},
      {"Home goes to the row's start", EditKey::home, false, false, 10, 10},
      {"Shift+Ctrl+End selects to the end", EditKey::end, true, true, 24, 10},
      {"Left collapses the selection to its start", EditKey::left, false, false, 10, 10},
      {"Ctrl+Home", EditKey::home, false, true, 0, 0},
      {"Ctrl+Right over a word and the line break", EditKey::right, false, true, 20, 20},
      {"Ctrl+Right over the line break", EditKey::right, false, true, 22, 22},
  };
  for (const Step& step : steps) {
    press(step.key, step.shift, step.ctrl);
    EXPECT_EQ(step.caret, box.caret()) << step.name;
    EXPECT_EQ(step.anchor, box.anchor()) << step.name;
  }
  // End on a wrapped row shows the caret at that row's end.
  press(EditKey::home, false, true);
  press(EditKey::end);
  const CaretPlace caret = box.caretPlace();
  EXPECT_EQ(60, caret.x);
  EXPECT_EQ(0, caret.y);
}

TEST_F(TextBoxTest, ClipboardTakesASnapshotAndPastesForeignLinesAsCrLf) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += "line " + std::to_string(i) + "\r\n";
  box.setText(big);
  box.run(EditCommand::selectAll, clipboard);
  box.run(EditCommand::copy, clipboard);
  box.setText("");  // the next run empties the box: the clipboard keeps its copy
  ASSERT_TRUE(clipboard.held);
  EXPECT_EQ(big, clipboard.held->copied.toString());
  EXPECT_TRUE(box.run(EditCommand::paste, clipboard));
  EXPECT_EQ(big, box.text());

  box.setText("ab");
  press(EditKey::end, false, true);
  clipboard.held = ClipboardText{false, {}, "1\n2\r3\r\n4"};
  box.run(EditCommand::paste, clipboard);
  EXPECT_EQ("ab1\r\n2\r\n3\r\n4", box.text());
  box.select(0, 2);
  EXPECT_TRUE(box.run(EditCommand::cut, clipboard));
  EXPECT_EQ("1\r\n2\r\n3\r\n4", box.text());
  EXPECT_EQ("ab", clipboard.held->copied.toString());
  box.run(EditCommand::undo, clipboard);
  EXPECT_EQ("ab1\r\n2\r\n3\r\n4", box.text());
  EXPECT_EQ("1\r\n", withCrLfBreaks(std::string("1\n\0" "2", 4)));
}

TEST_F(TextBoxTest, ClicksHitTheNearestBoundaryAndDoubleClicksSelectWords) {
  box.setViewSize(600, 50, 10);
  const std::string line = gbk("晶振频率:24.0000MHz  定时器值:231");
  box.setText(line + "\r\nnext");
  box.pressAt(14, 5, false);  // past the middle of 晶 (0 to 12)
  EXPECT_EQ(2u, box.caret());
  box.pressAt(3, 5, true);
  EXPECT_EQ(gbk("晶"), selected());
  struct Word {
    int x;
    const char* word;
  } words[] = {{3, "晶振频率"}, {56, "24.0000MHz"}, {150, "定时器值"}, {590, "231"}};
  for (const Word& word : words) {
    box.selectWordAt(word.x, 5);
    EXPECT_EQ(gbk(word.word), selected()) << word.word;
  }
  // A press below the text lands on the last line.
  box.pressAt(2, 45, false);
  EXPECT_EQ(line.size() + 2, box.caret());
}

TEST_F(TextBoxTest, ContextMenuIsChineseAndFollowsTheSelectionAndHistory) {
  auto enabled = [this](bool canPaste) {
    std::string flags;
    for (const MenuEntry& entry : box.contextMenu(canPaste)) flags += entry.enabled ? '1' : '0';
    return flags;
  };
  std::vector<std::string> labels;
  for (const MenuEntry& entry : box.contextMenu(true)) labels.emplace_back(entry.gbkLabel);
  EXPECT_EQ((std::vector<std::string>{gbk("撤消(&U)"), gbk("剪切(&T)"), gbk("复制(&C)"), gbk("粘贴(&P)"),
                                      gbk("删除(&D)"), gbk("全选(&A)")}),
            labels);
  EXPECT_EQ("000100", enabled(true));
  box.type("abc");
  EXPECT_EQ("100001", enabled(false));
  box.select(0, 1);
  EXPECT_EQ("111011", enabled(false));
  box.run(EditCommand::selectAll, clipboard);
  EXPECT_EQ("111110", enabled(true));
  EXPECT_TRUE(box.run(EditCommand::deleteSelection, clipboard));
  EXPECT_EQ("", box.text());
}

TEST_F(TextBoxTest, SelectionShowsOnlyWithTheFocus) {
  box.setText("abc\r\ndef");
  box.select(1, 6);
  std::vector<ShownRow> rows = box.shownRows();
  ASSERT_EQ(2u, rows.size());
  EXPECT_EQ(1u, rows[0].selectedFrom);
  EXPECT_EQ(3u, rows[0].selectedTo);
  EXPECT_TRUE(rows[0].breakSelected);
  EXPECT_EQ(0u, rows[1].selectedFrom);
  EXPECT_EQ(1u, rows[1].selectedTo);
  box.setFocused(false);
  rows = box.shownRows();
  EXPECT_EQ(rows[0].selectedFrom, rows[0].selectedTo);
  EXPECT_FALSE(rows[0].breakSelected);
}

}  // namespace
}  // namespace quenzar::testing
